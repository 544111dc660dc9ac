// The settings routines on the program's own file and on the settings table; the file access itself
// is the platform's.
#include "core/settings/modINI.h"

#include <string>

const std::filesystem::path& SettingsFilePath() {
    static const std::filesystem::path path = ProgramFolder() / kSettingsFileName;
    return path;
}

std::wstring ReadSetting(std::wstring_view key) {
    return ReadSetting(SettingsFilePath(), kSettingsSection, key);
}

void WriteSetting(std::wstring_view key, std::wstring_view value) {
    WriteSetting(SettingsFilePath(), kSettingsSection, key, value);
}

std::wstring ReadStored(Setting setting, const std::filesystem::path& iniFile) {
    return ReadSetting(iniFile, kSettingsSection, SettingOf(setting).key);
}

std::wstring ReadText(Setting setting, const std::filesystem::path& iniFile) {
    return ValueOrDefault(setting, ReadStored(setting, iniFile));
}

StoredFlag ReadFlag(Setting setting, const std::filesystem::path& iniFile) {
    return FlagFromText(ReadText(setting, iniFile));
}

void WriteText(Setting setting, std::wstring_view value, const std::filesystem::path& iniFile) {
    WriteSetting(iniFile, kSettingsSection, SettingOf(setting).key, value);
}

void WriteFlag(Setting setting, bool on, const std::filesystem::path& iniFile) {
    WriteText(setting, FlagText(on), iniFile);
}

void WriteNumber(Setting setting, long long value, const std::filesystem::path& iniFile) {
    WriteText(setting, std::to_wstring(value), iniFile);
}
