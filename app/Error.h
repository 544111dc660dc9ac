// The product's one error type: a number, the routine that raised it and a description for the user.
#pragma once

#include <cstdint>
#include <string>

// What went wrong, for callers that decide by cause (the console tool's exit code) rather than text.
enum class ErrorKind {
    WrongPassPhrase, // the container's length test failed: wrong pass phrase or damaged container
    SourceMissing,   // the source file's length cannot be read
    TooLarge,        // the data does not fit the container's signed 32-bit length field
    Io,              // reading, writing, flushing or replacing a file failed
    General,
};

struct Error {
    std::int32_t number = 0;
    std::string source; // module.procedure
    std::wstring description;
    ErrorKind kind = ErrorKind::General;
};
