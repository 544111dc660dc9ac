// The update check's rules: the published version read from "version.ini", compared part by part
// with the program's own, the question shown for a newer one, and the about window's ticker step.
#pragma once

#include "core/i18n/CreditsText.h"

#include <string>
#include <string_view>

// The dotted decimal parts of a published version, in order; a missing part or one without
// leading digits is 0, and a part too large for an int stays at the largest int.
ProgramVersion ParseVersion(std::wstring_view text);

// Major, then minor, then revision, each compared as a number.
bool IsNewer(const ProgramVersion& published, const ProgramVersion& own);

// Key "version" of section "Einstellungen" in the version file's bytes (text in the ANSI code
// page), as the settings reader finds it; empty when the key is missing.
std::wstring PublishedVersion(std::string_view versionFile);

// The question offering the download page: the first text, the version in brackets on a line of
// its own, then the question itself.
std::wstring NewerVersionQuestion(std::wstring_view newer, std::wstring_view version,
                                  std::wstring_view question);

// One tick of the ticker: one unit to the left, and back to 1 once the first of the two printed
// copies of a text `textWidth` units wide has left the box.
int TickerStep(int position, int textWidth);
