// The settings routines on the program's own file; the file access itself is the platform's.
#include "settings/modINI.h"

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
