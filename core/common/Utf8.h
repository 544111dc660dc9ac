// Conversion between UTF-8 and the platform's wide text (UTF-16 on Windows, UTF-32 elsewhere).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// Empty when the bytes are not well-formed UTF-8.
std::optional<std::wstring> FromUtf8(std::string_view bytes);
