// The extended-length form of a Windows path ("\\?\C:\...", "\\?\UNC\server\share\..."), which the
// file calls take up to 32,767 characters long instead of 260, and the form the user reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The extended form of a full path: "\\?\" before a drive path, "\\?\UNC\" in place of the two
// leading separators of a network path. The extended form takes every character as it stands, so
// "/" becomes "\", runs of separators collapse and "." and ".." are resolved here, never above the
// drive's root or the network share. A path already extended, or naming a device ("\\.\"), is kept
// as it is. Empty for a relative path ("doc.txt", "C:doc.txt", "\Data"): it needs a current folder.
std::optional<std::wstring> LongPathForm(std::wstring_view fullPath);

// The path as the user knows it: the extended prefix taken off ("\\?\UNC\" back to "\\"); any
// other path unchanged.
std::wstring DisplayPathForm(std::wstring_view path);
