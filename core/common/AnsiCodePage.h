// Conversion between text and the system's ANSI code page, where a stored format or the key rule
// needs it.
#pragma once

#include <string>
#include <string_view>

// The platform's default conversion (on Windows best-fit, then '?'); elsewhere Windows-1252 stands
// in.
std::string ToAnsi(std::wstring_view text);

std::wstring FromAnsi(std::string_view bytes);

// True when every character has its own byte sequence in the code page: no best fit, no default
// character. A pass phrase that fails this would key as look-alike or '?' bytes.
bool AnsiHoldsExactly(std::wstring_view text);
