// The pass-phrase-to-key rule: size by character count, bytes in the ANSI code page, cut or filled.
#include "core/common/AnsiCodePage.h"
#include "core/crypto/PassPhrase.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyRule, SizeFollowsTheCharacterCount) {
    const struct {
        std::size_t characters, keyBytes;
    } cases[] = {{1, 4},   {4, 4},   {5, 8},   {8, 8},   {9, 16},
                 {16, 16}, {17, 24}, {24, 24}, {25, 32}, {40, 32}};
    for (const auto& c : cases) {
        const auto key = KeyBytesFor(PassPhrase::FromText(std::wstring(c.characters, L'k')));
        EXPECT_EQ(key.size(), c.keyBytes) << c.characters << " characters";
    }
}

TEST(KeyRule, BytesAreCutOrFilledWithZeros) {
    const auto six = KeyBytesFor(PassPhrase::FromText(L"abcdef"));
    EXPECT_EQ(std::string(six.begin(), six.end()), std::string("abcdef\0\0", 8));

    const auto seventeen = KeyBytesFor(PassPhrase::FromText(L"0123456789abcdefg"));
    ASSERT_EQ(seventeen.size(), 24u);
    EXPECT_EQ(std::string(seventeen.begin(), seventeen.begin() + 17), "0123456789abcdefg");
    for (std::size_t i = 17; i < 24; ++i) {
        EXPECT_EQ(seventeen[i], 0) << i;
    }

    const std::wstring forty = L"0123456789012345678901234567890123456789";
    EXPECT_EQ(KeyBytesFor(PassPhrase::FromText(forty)),
              KeyBytesFor(PassPhrase::FromText(forty.substr(0, 32))));
}

// Under Wine the test locale's ANSI code page is Windows-1252, the portable stand-in.
TEST(KeyRule, CodePageCharactersBecomeTheirSingleByte) {
    const auto key = KeyBytesFor(PassPhrase::FromText(L"caf\u00E9s\u20AC"));
    ASSERT_EQ(key.size(), 8u);
    EXPECT_EQ(key[3], 0xE9);
    EXPECT_EQ(key[5], 0x80);
    EXPECT_EQ(key[6], 0);
}

struct HeldCase {
    const wchar_t* text;
    bool exact;
};

class CodePageHolds : public testing::TestWithParam<HeldCase> {};

// A key must be typed again as the same bytes: a best fit or a '?' would not be.
TEST_P(CodePageHolds, OnlyCharactersWithTheirOwnByte) {
    EXPECT_EQ(AnsiHoldsExactly(GetParam().text), GetParam().exact);
}

INSTANTIATE_TEST_SUITE_P(
    Windows1252, CodePageHolds,
    testing::Values(HeldCase{L"", true}, HeldCase{L"caf\u00E91234", true},
                    HeldCase{L"\u20AC and \u00FF", true}, HeldCase{L"?", true},
                    HeldCase{L"\u043F\u0430\u0440\u043E\u043B\u044C12", false}, // Cyrillic
                    HeldCase{L"\u0101bc", false}, // a macron: best fit would make it 'a'
                    HeldCase{L"x\u4E2D", false}));
