// Where the 64-bit tests find their files: zyr64.dll beside the test program, and the 32-bit
// program, libraries and stand-in in the win32 build, whose folder the test's environment names.
#pragma once

#include <filesystem>
#include <stdexcept>

#include <windows.h>

inline std::filesystem::path OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        throw std::runtime_error("GetModuleFileNameW failed");
    }
    return std::filesystem::path(path).parent_path();
}

inline std::filesystem::path Win32Folder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZYR_WIN32_BIN", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        throw std::runtime_error("ZYR_WIN32_BIN names no folder");
    }
    return path;
}
