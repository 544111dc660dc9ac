// The Windows-1252 code page, written out so portable code reads and writes it exactly as Windows
// does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The byte for a character, or empty when the code page has none.
std::optional<std::uint8_t> Windows1252Byte(wchar_t character);

wchar_t Windows1252Char(std::uint8_t byte);

// Characters without a byte become '?', as the platform's default conversion makes them.
std::string EncodeWindows1252(std::wstring_view text);

std::wstring DecodeWindows1252(std::string_view bytes);
