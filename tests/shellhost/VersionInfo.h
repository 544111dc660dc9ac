// What a Windows file's version resource says, read as the file manager reads it.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// The whole version resource of the file; empty when it has none.
inline std::vector<BYTE> ReadVersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<BYTE> info(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, info.data())) {
        info.clear();
    }
    return info;
}

// The fixed part: numeric versions and the file type; null when the resource has none.
inline const VS_FIXEDFILEINFO* FixedVersionInfo(const std::vector<BYTE>& info) {
    void* fixed = nullptr;
    UINT length = 0;
    if (info.empty() || !::VerQueryValueW(info.data(), L"\\", &fixed, &length)) {
        return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(fixed);
}

// One text of the US-English string table; empty when missing.
inline std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (info.empty() || !::VerQueryValueW(info.data(), path.c_str(), &value, &length) ||
        length == 0) {
        return {};
    }
    return static_cast<const wchar_t*>(value);
}
