// Path texts taken apart as plain text: the last "." and the last "\" of the whole path, folders
// and drives unknown, so a dot in a folder name counts like any other.
#pragma once

#include <string>
#include <string_view>

// The text after the last ".", in lower case; empty when there is no "." or it is the last
// character.
std::wstring GetExtension(std::wstring_view path);

// The text before the last "."; the whole text when there is none.
std::wstring StripExtension(std::wstring_view path);

// The text after the last "\"; the whole text when there is none.
std::wstring GetFileName(std::wstring_view path);
