// The settings file "ZYR.ini" next to the executable, section "Einstellungen": every option is a
// text value read and written one key at a time, by its key or by its entry in the settings table.
#pragma once

#include "core/settings/SettingsSchema.h"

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

// The settings of the table, in the program's settings file unless another file is given.

// The value as stored, empty when it is empty or missing: for readers that tell an empty value
// apart (they write the empty value themselves, or keep the text as it is).
std::wstring ReadStored(Setting setting, const std::filesystem::path& iniFile = SettingsFilePath());

// The value with an empty one replaced by the setting's empty value.
std::wstring ReadText(Setting setting, const std::filesystem::path& iniFile = SettingsFilePath());

StoredFlag ReadFlag(Setting setting, const std::filesystem::path& iniFile = SettingsFilePath());

void WriteText(Setting setting, std::wstring_view value,
               const std::filesystem::path& iniFile = SettingsFilePath());

// "1" or "0".
void WriteFlag(Setting setting, bool on, const std::filesystem::path& iniFile = SettingsFilePath());

// Decimal digits, with a minus sign when negative.
void WriteNumber(Setting setting, long long value,
                 const std::filesystem::path& iniFile = SettingsFilePath());
