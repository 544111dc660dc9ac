// The file-type association and its registry helpers, through the wide registry functions.
#include "parts/services/modRegistry.h"

#include "base/WinHandles.h"
#include "core/settings/modINI.h"

#include <shlwapi.h>

#include <vector>

namespace {

// The executable an association's command runs: the program folder, a backslash and P ".exe".
std::wstring ProgramFile(std::wstring_view programFolder, std::wstring_view programName) {
    std::wstring file(programFolder);
    if (file.empty() || file.back() != L'\\') {
        file += L'\\';
    }
    return file + std::wstring(programName) + L".exe";
}

// The executable a command line starts: the quoted text at its start, or else its first word.
std::wstring_view CommandProgram(std::wstring_view command) {
    if (command.starts_with(L'"')) {
        command.remove_prefix(1);
        return command.substr(0, command.find(L'"'));
    }
    return command.substr(0, command.find(L' '));
}

// Key names and file paths both compare without regard to case.
bool SameName(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                            b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool IsOwnFileType(const std::wstring& typeKey, std::wstring_view programFolder,
                   std::wstring_view programName) {
    if (SameName(typeKey, programName)) {
        return true;
    }
    const std::wstring command =
        ReadRegistryDefault(HKEY_CLASSES_ROOT, typeKey + L"\\shell\\open\\command", L"", L"");
    return !command.empty() &&
           SameName(CommandProgram(command), ProgramFile(programFolder, programName));
}

} // namespace

LONG SetRegistryDefault(HKEY root, std::wstring_view subKey, std::wstring_view valueName,
                        std::wstring_view data) {
    const std::wstring keyPath(subKey);
    UniqueHkey key;
    const LONG created =
        ::RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, key.put(), nullptr);
    if (created != ERROR_SUCCESS) {
        return created;
    }
    const std::wstring name(valueName);
    const std::wstring text(data);
    // The stored size counts the terminating zero.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

std::wstring ReadRegistryDefault(HKEY root, std::wstring_view subKey, std::wstring_view valueName,
                                 std::wstring_view fallback) {
    const std::wstring keyPath(subKey);
    UniqueHkey key;
    if (::RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
        return std::wstring(fallback);
    }
    const std::wstring name(valueName);
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::wstring(fallback);
    }
    // Room for a value stored without its terminating zero.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 2, L'\0');
    bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS) {
        return std::wstring(fallback);
    }
    return std::wstring(buffer.data());
}

LONG DeleteRegistryKey(HKEY root, std::wstring_view subKey) {
    const std::wstring keyPath(subKey);
    UniqueHkey key;
    const LONG opened = ::RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_WRITE, key.put());
    if (opened != ERROR_SUCCESS) {
        return opened;
    }
    key.reset();
    // Plain key deletion refuses keys with sub-keys; this one takes the whole tree.
    return static_cast<LONG>(::SHDeleteKeyW(root, keyPath.c_str()));
}

std::wstring AssociationCommand(std::wstring_view programFolder, std::wstring_view programName) {
    return L"\"" + ProgramFile(programFolder, programName) + L"\" %1";
}

void CreateAssociation(std::wstring_view extension, std::wstring_view programFolder,
                       std::wstring_view programName, std::wstring_view description,
                       std::wstring_view iconPath) {
    const std::wstring typeKey(programName);
    // Results are not examined: a class root the user may not write to changes nothing.
    SetRegistryDefault(HKEY_CLASSES_ROOT, L"." + std::wstring(extension), L"", programName);
    SetRegistryDefault(HKEY_CLASSES_ROOT, typeKey, L"", description);
    if (!iconPath.empty()) {
        SetRegistryDefault(HKEY_CLASSES_ROOT, typeKey + L"\\DefaultIcon", L"",
                           std::wstring(iconPath) + L",0");
    }
    SetRegistryDefault(HKEY_CLASSES_ROOT, typeKey + L"\\shell\\open\\command", L"",
                       AssociationCommand(programFolder, programName));
}

void RemoveAssociation(std::wstring_view extension, std::wstring_view programFolder,
                       std::wstring_view programName) {
    const std::wstring extensionKey = L"." + std::wstring(extension);
    const std::wstring typeKey = ReadRegistryDefault(HKEY_CLASSES_ROOT, extensionKey, L"", L"");
    if (typeKey.empty()) {
        return;
    }
    DeleteRegistryKey(HKEY_CLASSES_ROOT, extensionKey);
    // The extension key may have been pointed anywhere since the program wrote it; deleting a tree
    // such as "CLSID" or "*" would break the system, so only the program's own type key goes.
    if (IsOwnFileType(typeKey, programFolder, programName)) {
        DeleteRegistryKey(HKEY_CLASSES_ROOT, typeKey);
    }
}

void RemoveAssociation(std::wstring_view extension) {
    RemoveAssociation(extension, ProgramFolder().wstring(), ProgramPath().stem().wstring());
}
