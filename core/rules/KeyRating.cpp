// The pass-phrase rating: repetition test, character classes by ANSI code, rounding halves to even.
#include "core/rules/KeyRating.h"

#include "core/common/AnsiCodePage.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kMinimumLength = 6;
constexpr int kMaximumRating = 100;

// The character's code in the ANSI code page; a character the code page lacks becomes '?', as the
// platform's conversion makes it.
int AnsiCode(wchar_t character) {
    const std::string bytes = ToAnsi(std::wstring_view(&character, 1));
    return bytes.empty() ? '?' : static_cast<unsigned char>(bytes.front());
}

bool IsCapital(int code) {
    return code >= 65 && code <= 90;
}
bool IsSmall(int code) {
    return code >= 97 && code <= 122;
}
bool IsDigit(int code) {
    return code >= 48 && code <= 57;
}
bool IsSpecial(int code) {
    return code < 48 || (code >= 58 && code <= 64) || code > 122;
}

// r × 1.5 rounded to the nearest integer, a half going to the even neighbour.
int TimesOneAndAHalf(int rating) {
    const int tripled = rating * 3;
    const int lower = tripled / 2;
    if (tripled % 2 == 0) {
        return lower;
    }
    return lower % 2 == 0 ? lower : lower + 1;
}

int QualityOf(std::wstring_view key) {
    if (key.size() < kMinimumLength || IsRepetition(key)) {
        return 0;
    }
    bool capital = false;
    bool small = false;
    bool digit = false;
    bool special = false;
    for (const wchar_t character : key) {
        const int code = AnsiCode(character);
        capital = capital || IsCapital(code);
        small = small || IsSmall(code);
        digit = digit || IsDigit(code);
        special = special || IsSpecial(code);
    }
    int rating = static_cast<int>(std::min<std::size_t>(key.size(), kMaximumRating)) * 4;
    if (capital && small) {
        rating = TimesOneAndAHalf(rating);
    }
    if (digit && (capital || small)) {
        rating = TimesOneAndAHalf(rating);
    }
    if (special) {
        rating = TimesOneAndAHalf(rating);
    }
    return std::min(rating, kMaximumRating);
}

} // namespace

bool IsRepetition(std::wstring_view key) {
    for (std::size_t length = 1; length <= key.size() / 2; ++length) {
        const std::wstring_view first = key.substr(0, length);
        bool allEqual = true;
        for (std::size_t start = length; start < key.size(); start += length) {
            // A shorter last piece differs from the first.
            if (key.substr(start, length) != first) {
                allEqual = false;
                break;
            }
        }
        if (allEqual) {
            return true;
        }
    }
    return false;
}

int KeyQuality(std::wstring_view typed) {
    // The key is made of the code-page bytes, so the rating judges those: six Cyrillic letters
    // are six '?' there, a repetition.
    return QualityOf(FromAnsi(ToAnsi(typed)));
}
