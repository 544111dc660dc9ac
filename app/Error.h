// The product's one error type: a number, the routine that raised it and a description for the user.
#pragma once

#include <cstdint>
#include <exception>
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

// The description of a caught exception: an Error's own, and for any other exception (one no
// routine foresaw, such as running out of memory) a fixed text, since no language entry exists.
inline std::wstring DescriptionOf(const std::exception_ptr& caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const Error& error) {
        return error.description;
    } catch (...) {
        return L"Ein unerwarteter Fehler ist aufgetreten.\r\nAn unexpected error occurred.";
    }
}
