// The platform's last error as the program's error type, for set-up steps that cannot go on
// without the window or object they asked for.
#pragma once

#include "app/Error.h"

#include <windows.h>

#include <string>

inline Error LastError(const char* source) {
    Error error;
    error.number = static_cast<std::int32_t>(::GetLastError());
    error.source = source;
    error.description = L"Windows error " + std::to_wstring(error.number);
    return error;
}

[[noreturn]] inline void ThrowLastError(const char* source) { throw LastError(source); }
