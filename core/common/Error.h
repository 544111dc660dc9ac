// The product's one error type: what went wrong as a kind, with its details (the number, the
// routine that raised it, the file concerned). The program and zyrcli each turn a kind into the
// text they show, in one place; only errors of the platform layers carry a text of their own.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

enum class ErrorKind {
    WrongPassPhrase, // the container's length test failed: wrong pass phrase or damaged container
    SourceMissing,   // the source file's length cannot be read
    TooLarge,        // the data does not fit the container's signed 32-bit length field
    NoKey,           // an operation with an empty pass phrase before any key was set
    Io, // reading, writing, flushing or replacing a file failed; number is the platform's code
    NotAsWritten, // an output did not read back as the data it was written from; path is the output
    SourceChanged, // a source was written to or replaced after it was read; path is the source
    Unexpected,    // an exception no routine foresaw, such as running out of memory
    General,       // an error of the platform layers, which carries its own text
};

struct Error {
    std::int32_t number = 0;
    std::string source;       // module.procedure
    std::wstring description; // only for ErrorKind::General
    ErrorKind kind = ErrorKind::General;
    std::filesystem::path path; // the file concerned, where there is one
};

// The fixed text of an unforeseen exception: no language entry exists for it.
inline constexpr const wchar_t* kUnexpectedErrorText =
    L"Ein unerwarteter Fehler ist aufgetreten.\r\nAn unexpected error occurred.";

// The description of a caught exception: an Error's own, and for any other exception the fixed
// text of an unforeseen one.
inline std::wstring DescriptionOf(const std::exception_ptr& caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const Error& error) {
        return error.description;
    } catch (...) {
        return kUnexpectedErrorText;
    }
}
