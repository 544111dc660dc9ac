// The settings file through the platform's profile functions, and the program folder from the
// module's own file name.
#include "settings/modINI.h"

#include "settings/IniFormat.h"

#include <windows.h>

std::filesystem::path ProgramPath() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        // A full buffer may hold a cut name: try again with more room.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name);
}

std::filesystem::path ProgramFolder() {
    return ProgramPath().parent_path();
}

std::wstring ReadSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                         std::wstring_view key) {
    if (key.empty()) {
        return {};
    }
    const std::wstring sectionText(section);
    const std::wstring keyText(key);
    wchar_t buffer[kMaxSettingLength + 1] = {};
    const DWORD length =
        GetPrivateProfileStringW(sectionText.c_str(), keyText.c_str(), L"", buffer,
                                 static_cast<DWORD>(std::size(buffer)), iniFile.c_str());
    std::wstring value(buffer, length);
    std::erase(value, L'\0');
    return value;
}

void WriteSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                  std::wstring_view key, std::wstring_view value) {
    if (key.empty()) {
        return;
    }
    const std::wstring sectionText(section);
    const std::wstring keyText(key);
    const std::wstring valueText(value);
    // Nobody can be told of a lost setting; the next read shows the file as it is.
    WritePrivateProfileStringW(sectionText.c_str(), keyText.c_str(), valueText.c_str(),
                               iniFile.c_str());
}
