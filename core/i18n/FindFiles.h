// Finding files by name pattern: the wildcard rules are plain text work, the folder listing asks
// the platform.
#pragma once

#include "core/common/Error.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

// Whether the whole name matches the pattern: "*" any run of characters, "?" one character, "#" one
// digit, "[abc]", "[a-z]" and "[!a-z]" one character of (or not of) a list. A "[" without its "]"
// stands for itself. Letters compare exactly; callers lower-case both sides first.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern);

// Adds folder plus name of every file in the folder whose attributes hold all bits of the mask
// (0 takes every file) and whose name matches the pattern in any letter case, in the platform's
// listing order; with recursive, the subfolders too. Returns the number added, or error 76 (path
// not found) when a folder cannot be listed.
std::expected<int, Error> FindFiles(std::wstring_view folder, std::vector<std::wstring>& files,
                                    std::wstring_view pattern, std::uint32_t attributeMask,
                                    bool recursive);
