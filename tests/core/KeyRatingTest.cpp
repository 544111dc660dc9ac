// The pass-phrase rating: the worked examples, the repetition test and the character classes.
#include "core/rules/KeyRating.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RatingCase {
    const wchar_t* key;
    int rating;
};

class KeyQualityTable : public testing::TestWithParam<RatingCase> {};

TEST_P(KeyQualityTable, RatesAsTheRuleSays) {
    const RatingCase& c = GetParam();
    EXPECT_EQ(KeyQuality(c.key), c.rating) << std::wstring(c.key).size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KeyQualityTable,
    testing::Values(RatingCase{L"", 0}, RatingCase{L"abcde", 0}, // too short
                    RatingCase{L"Ab1!x", 0},                     // short, even with every kind
                    RatingCase{L"aaaaaa", 0},                    // one character six times
                    RatingCase{L"abcabc", 0},                    // three characters twice
                    RatingCase{L"abababab", 0},                  // two characters four times
                    RatingCase{L"abcabcd", 28},   // a repeated start is no repetition
                    RatingCase{L"abcdabc", 28},   // the shorter last piece differs
                    RatingCase{L"abcdef", 24},    // six small letters
                    RatingCase{L"abcDEF", 36},    // mixed case
                    RatingCase{L"abcDEF1", 63},   // mixed case and a digit
                    RatingCase{L"abcDE1!", 94},   // all four kinds, 94.5 to even
                    RatingCase{L"abcDEF1!", 100}, // all four kinds, capped
                    RatingCase{L"abcd1234", 48},  // digit beside letters, one case
                    RatingCase{L"123456", 24},    // digits alone: no digit bonus
                    RatingCase{L"1234567!", 48},  // digits and a special character
                    RatingCase{L"ABCDEFG", 28},   // capitals alone: no mixed-case bonus
                    RatingCase{L"abcdef[", 28},   // 91 to 96 are neither letters nor special
                    RatingCase{L"abcde`_", 28}, RatingCase{L"abcdef{", 42}, // above 122: special
                    RatingCase{L"abcdef@", 42},                             // 58 to 64: special
                    RatingCase{L"abcde\u00e9", 36}, // e acute (233) is special, not a letter
                    RatingCase{L"abcde\u4e2d", 36}, // outside the code page: '?' is special
                    RatingCase{L"\u0430\u0431\u0432\u0433\u0434\u0435", 0}, // six '?': a repetition
                    RatingCase{L"\u043f\u0430\u0440\u043e\u043b\u044c12", 48}, // "??????12"
                    RatingCase{L"AbCdEf", 36}, RatingCase{L"aB3aB3aB3x", 90},  // 40, 60, 90
                    RatingCase{L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", 100}));    // 128 capped

TEST(KeyRepetition, FindsCopiesOfEveryLengthAndComparesCase) {
    EXPECT_TRUE(IsRepetition(L"xx"));
    EXPECT_TRUE(IsRepetition(L"xyzxyzxyz"));
    EXPECT_TRUE(IsRepetition(L"abcdabcd"));
    EXPECT_FALSE(IsRepetition(L"abcdabcD")); // case-sensitive
    EXPECT_FALSE(IsRepetition(L"abcdabc"));
    EXPECT_FALSE(IsRepetition(L"x")); // no shorter text to copy
    EXPECT_EQ(KeyQuality(L"AbcAbc"), 0);
    EXPECT_EQ(KeyQuality(L"AbcaBC"), 36);
}

} // namespace
