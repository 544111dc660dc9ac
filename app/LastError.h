// The platform's last error turned into the forms each side carries: the program's error type,
// a text for the user and a COM result for the context-menu library. Header-only, so the library,
// which links nothing of the program, and the file layer can use it as well.
#pragma once

#include "app/Error.h"

#include <windows.h>

#include <memory>
#include <string>

// The platform's text for a system error code, without the line break it ends in; the bare number
// when the platform has no text for the code.
inline std::wstring SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&::LocalFree)> owned(text, &::LocalFree);
    if (length == 0 || text == nullptr) {
        return L"Windows error " + std::to_wstring(code);
    }
    std::wstring description(text, length);
    while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r')) {
        description.pop_back();
    }
    return description;
}

// A failed call's code as a COM result. A call that failed without leaving a code still fails:
// the result is E_FAIL, never the success that code 0 would give.
inline HRESULT ResultFromLastError(DWORD code = ::GetLastError()) {
    return code == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(code);
}

// Call at once after the failing call, before anything can overwrite the last error.
inline Error LastError(const char* source, DWORD code = ::GetLastError()) {
    Error error;
    error.number = static_cast<std::int32_t>(code);
    error.source = source;
    error.description = SystemErrorText(code);
    return error;
}

[[noreturn]] inline void ThrowLastError(const char* source) {
    throw LastError(source);
}
