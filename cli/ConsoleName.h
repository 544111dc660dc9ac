// Names as the terminal is given them: a file name may hold any character, and control characters
// in it would move the cursor, rewrite the line or change the terminal's settings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The UTF-8 text with every control character (C0, DEL, C1) written as \t, \n, \r or \xNN, and
// every byte that is not part of well-formed UTF-8 as \xNN; all other characters pass unchanged.
std::string WithControlsEscaped(std::string_view utf8);

// A path as it is shown in a report; on Windows without the long form's prefix.
std::string ShownName(const std::filesystem::path& path);
