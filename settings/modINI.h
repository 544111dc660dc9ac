// The settings file "ZYR.ini" next to the executable, section "Einstellungen": every option is a
// text value read and written one key at a time.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const wchar_t* kSettingsSection = L"Einstellungen";
inline constexpr const wchar_t* kSettingsFileName = L"ZYR.ini";

// The executable's full path, as the platform reports it (empty when it cannot be read).
std::filesystem::path ProgramPath();

// The folder that holds the executable.
std::filesystem::path ProgramFolder();

// The program folder and "ZYR.ini", built on first use and kept for the process.
const std::filesystem::path& SettingsFilePath();

// The stored value; empty when the key is empty or missing, or the file cannot be read.
std::wstring ReadSetting(std::wstring_view key);

// Creates the file and the section when missing; an empty key changes nothing. A write that fails
// (a read-only program folder) is lost without a message.
void WriteSetting(std::wstring_view key, std::wstring_view value);

// The same on an explicit file and section.
std::wstring ReadSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                         std::wstring_view key);
void WriteSetting(const std::filesystem::path& iniFile, std::wstring_view section,
                  std::wstring_view key, std::wstring_view value);
