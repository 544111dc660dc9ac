// Conversion between UTF-8 and the platform's wide text (UTF-16 on Windows, UTF-32 elsewhere).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// Empty when the bytes are not well-formed UTF-8.
std::optional<std::wstring> FromUtf8(std::string_view bytes);

// One character of UTF-8: how many bytes it takes and the code point they give.
struct Utf8Sequence {
    std::size_t length = 0;
    char32_t codePoint = 0;
};

// The well-formed sequence at the start of non-empty `bytes`; empty when they begin none (a stray
// or cut-off byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<Utf8Sequence> FirstUtf8Sequence(std::string_view bytes);
