// Loading a language file into the string table: one numbered text per line, in the system's ANSI
// code page, lines ended by CR or CR LF.
#pragma once

#include "core/i18n/StringTable.h"

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const wchar_t* kLanguageFileMark = L"MURVELLO LANGUAGEFILE";

// 0 when the file was read and entry 0 holds the mark, 1 otherwise. Entries read before a failure
// stay; a missing file leaves the table untouched.
int LoadLanguage(StringTable& table, const std::filesystem::path& file);

// The line rules over a whole file's bytes; entries outside 0..800 change nothing.
void ReadLanguageText(std::string_view ansiBytes, StringTable& table);

// One line without its line end: blank and comment lines change nothing.
void ReadLanguageLine(std::wstring_view line, StringTable& table);

// Whether the table holds the mark in entry 0, compared character by character.
bool IsValidLanguage(const StringTable& table);
