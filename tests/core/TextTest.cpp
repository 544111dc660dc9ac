// The portable code page and UTF-8 conversions that stored formats and the console tool rely on.
#include "core/common/Utf8.h"
#include "core/common/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, MapsEveryByteBothWays) {
    for (unsigned b = 0; b < 256; ++b) {
        const wchar_t c = Windows1252Char(static_cast<std::uint8_t>(b));
        const auto back = Windows1252Byte(c);
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, b);
    }
    const struct {
        wchar_t character;
        int byte;
    } cases[] = {{L'A', 0x41},      {L'\u00E9', 0xE9}, {L'\u20AC', 0x80}, {L'\u0178', 0x9F},
                 {L'\u2122', 0x99}, {L'\u0100', -1},   {L'\u4E2D', -1}};
    for (const auto& c : cases) {
        const auto byte = Windows1252Byte(c.character);
        EXPECT_EQ(byte ? static_cast<int>(*byte) : -1, c.byte) << static_cast<int>(c.character);
    }
    EXPECT_EQ(EncodeWindows1252(L"a\u4E2Db"), "a?b");
}

TEST(Utf8, RoundTripsAndRejectsMalformedInput) {
    const std::wstring text = L"caf\u00E9 \u20AC \u4E2D";
    EXPECT_EQ(ToUtf8(text), "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    for (const char* bad : {"\xC3", "\xE2\x82", "\xFF", "\xC0\x80", "\xED\xA0\x80", "a\x80",
                            // overlong three- and four-byte forms of U+07FF and U+FFFF
                            "\xE0\x9F\xBF", "\xE0\x80\x80", "\xF0\x8F\xBF\xBF", "\xF0\x80\x80\x80",
                            // the last surrogate, and one past U+10FFFF
                            "\xED\xBF\xBF", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(FromUtf8(bad)) << bad;
    }
    const auto astral = FromUtf8("\xF0\x9F\x94\x92");
    ASSERT_TRUE(astral);
    EXPECT_EQ(ToUtf8(*astral), "\xF0\x9F\x94\x92");
}

// Each length of the coding on either side of where it changes, and the last code point.
TEST(Utf8, DecodesTheCodePointsWhereTheLengthChanges) {
    const struct {
        const char* bytes;
        std::wstring text;
    } cases[] = {
        {"\x7F", L"\x7F"},
        {"\xC2\x80", L"\x80"},
        {"\xDF\xBF", L"\x7FF"},
        {"\xE0\xA0\x80", L"\x800"},
        {"\xEF\xBF\xBF", L"\xFFFF"},
        {"\xF0\x90\x80\x80", L"\U00010000"},
        {"\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(ToUtf8(c.text), c.bytes);
    }
}
