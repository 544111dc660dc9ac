// The stored "Transparenz" value turned into an opacity the drop zone may take.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int kMinimumOpacity = 40;
inline constexpr int kMaximumOpacity = 255;

// A whole decimal number from 40 to 255, blanks around it allowed; anything else (empty, a word,
// a fraction, a value the slider cannot take) gives none, so the window is never made unseeable.
std::optional<std::uint8_t> ParseTransparency(std::wstring_view stored);
