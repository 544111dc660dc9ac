// Conversion between text and the system's ANSI code page, where a stored format or the key rule
// needs it.
#pragma once

#include <string>
#include <string_view>

// The platform's default conversion (on Windows best-fit, then '?'); elsewhere Windows-1252 stands
// in.
std::string ToAnsi(std::wstring_view text);

std::wstring FromAnsi(std::string_view bytes);
