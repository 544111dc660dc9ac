// Registry read-back for the tests, independent of the program's own registry helpers.
#include "registry_test_keys.h"

#include "base/WinHandles.h"

#include <shlwapi.h>

namespace {

UniqueHkey Open(const std::wstring& subKey, REGSAM access) {
    UniqueHkey key;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, access, key.put()) != ERROR_SUCCESS) {
        return UniqueHkey();
    }
    return key;
}

} // namespace

std::optional<std::wstring> StoredText(const std::wstring& subKey, const std::wstring& valueName) {
    const UniqueHkey key = Open(subKey, KEY_QUERY_VALUE);
    if (!key) {
        return std::nullopt;
    }
    wchar_t buffer[1024] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
    if (::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    return std::wstring(buffer);
}

bool KeyExists(const std::wstring& subKey) {
    return static_cast<bool>(Open(subKey, KEY_READ));
}

std::vector<std::wstring> SubKeys(const std::wstring& subKey) {
    std::vector<std::wstring> names;
    const UniqueHkey key = Open(subKey, KEY_READ);
    if (!key) {
        return names;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD length = 256;
        if (::RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return names;
}

void RemoveTree(const std::wstring& subKey) {
    ::SHDeleteKeyW(HKEY_CLASSES_ROOT, subKey.c_str());
}
