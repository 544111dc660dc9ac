// The number rule of the language files' first three characters.
#include "core/i18n/LanguageNumber.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {
// Blanks, tabs and line feeds are dropped wherever they stand, even between digits.
bool Skipped(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n';
}

std::wstring WithoutBlanks(std::wstring_view text) {
    std::wstring kept;
    for (const wchar_t c : text) {
        if (!Skipped(c)) {
            kept += c;
        }
    }
    return kept;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

int DigitValue(wchar_t c, int base) {
    int value = -1;
    if (IsDigit(c)) {
        value = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
        value = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
        value = c - L'A' + 10;
    }
    return value < base ? value : -1;
}

// Far beyond any entry: a value this large is none, whatever its notation.
constexpr long long kTooLarge = 1'000'000'000'000'000;

// Empty when the digits run past kTooLarge (before the sum could overflow).
std::optional<long long> ReadPrefixed(std::wstring_view digits, int base) {
    long long value = 0;
    for (const wchar_t c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            break;
        }
        value = value * base + digit;
        if (value >= kTooLarge) {
            return std::nullopt;
        }
    }
    return value;
}

// Sign, digits, decimal point and exponent (E or D); reading stops at the first character that
// cannot continue the number. Empty when the value overflows.
std::optional<double> ReadDecimal(std::wstring_view text) {
    std::size_t i = 0;
    double sign = 1.0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        sign = text[i] == L'-' ? -1.0 : 1.0;
        ++i;
    }
    std::string number;
    while (i < text.size() && IsDigit(text[i])) {
        number += static_cast<char>(text[i++]);
    }
    if (i < text.size() && text[i] == L'.') {
        number += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number += static_cast<char>(text[i++]);
        }
    }
    if (number.find_first_of("0123456789") == std::string::npos) {
        return 0.0;
    }
    if (number.front() == '.') {
        number.insert(number.begin(), '0');
    }
    if (number.back() == '.') {
        number += '0';
    }
    if (i < text.size() &&
        (text[i] == L'e' || text[i] == L'E' || text[i] == L'd' || text[i] == L'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) {
            exponent += static_cast<char>(text[j++]);
        }
        const std::size_t firstDigit = j;
        while (j < text.size() && IsDigit(text[j])) {
            exponent += static_cast<char>(text[j++]);
        }
        if (j > firstDigit) {
            number += exponent;
        }
    }
    // Locale-free: a decimal comma in the user's settings must not change the entry numbers.
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return sign * value;
}
} // namespace

std::optional<long long> ReadEntryNumber(std::wstring_view text) {
    const std::wstring kept = WithoutBlanks(text);
    const std::wstring_view view(kept);
    if (view.size() >= 2 && view[0] == L'&') {
        const wchar_t prefix = view[1];
        if (prefix == L'H' || prefix == L'h') {
            return ReadPrefixed(view.substr(2), 16);
        }
        if (prefix == L'O' || prefix == L'o') {
            return ReadPrefixed(view.substr(2), 8);
        }
        return 0;
    }
    const std::optional<double> value = ReadDecimal(view);
    // Far beyond any entry; also keeps the conversion below defined.
    if (!value || !(std::fabs(*value) < static_cast<double>(kTooLarge))) {
        return std::nullopt;
    }
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<long long>(std::nearbyint(*value));
}
