// Reading an opacity from its settings text without trusting the text.
#include "settings/TransparencyValue.h"

std::optional<std::uint8_t> ParseTransparency(std::wstring_view stored) {
    const std::size_t first = stored.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) {
        return std::nullopt;
    }
    const std::wstring_view digits =
        stored.substr(first, stored.find_last_not_of(L' ') - first + 1);
    // Four digits already exceed the range; stopping there keeps the sum from overflowing.
    if (digits.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - L'0');
    }
    if (value < kMinimumOpacity || value > kMaximumOpacity) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}
