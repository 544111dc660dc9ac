// Splitting the program's argument text into drive-letter paths, the contract with the shell
// extension and the file-type association, which pass paths quoted or not, separated by blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The items in command-line order; text in front of the first drive letter is ignored.
std::vector<std::wstring> SplitArguments(std::wstring_view argumentText);
