// The handler's entries under HKEY_CLASSES_ROOT as one side of a 64-bit system sees them: its
// 64-bit view (KEY_WOW64_64KEY) or its 32-bit one (KEY_WOW64_32KEY), from either kind of process.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

inline constexpr wchar_t kHandlerClassKey[] = L"CLSID\\{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";
inline constexpr wchar_t kHandlerServerKey[] =
    L"CLSID\\{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}\\InprocServer32";
inline constexpr wchar_t kHandlerFileKey[] = L"*\\shellex\\ContextMenuHandlers\\ZYR";
inline constexpr wchar_t kHandlerFolderKey[] = L"Directory\\shellex\\ContextMenuHandlers\\ZYR";
inline constexpr wchar_t kHandlerClassIdText[] = L"{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";

// A REG_SZ value of the key in that view (null name: the default value); nothing when the key or
// the value is missing or of another type.
inline std::optional<std::wstring> ClassRootText(REGSAM view, const wchar_t* key,
                                                 const wchar_t* name) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ | view, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t data[2048] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(data) - sizeof(wchar_t);
    const LONG result =
        ::RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
    ::RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    return std::wstring(data);
}

// The library that view's COM would load for the handler's class; nothing when none is registered.
inline std::optional<std::wstring> RegisteredServer(REGSAM view) {
    return ClassRootText(view, kHandlerServerKey, nullptr);
}
