// The about window's credits text: its fixed opening, the version digits and where the two
// language entries stand.
#include "core/i18n/CreditsText.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

const std::wstring kBlanks(62, L' ');

TEST(CreditsText, OpensWithBlanksThenNameAndVersion) {
    const std::wstring text = ComposeCreditsText(L"Bye", L"Thanks: ", {2, 3, 3});
    ASSERT_GT(text.size(), 63u);
    EXPECT_EQ(text.substr(0, 62), kBlanks);
    EXPECT_NE(text[62], L' ') << "exactly 62 blanks";
    EXPECT_EQ(text.substr(62, 19), L">>> Murvello v2.3.3");
    // The version's last digit is not followed by another digit or a point.
    EXPECT_FALSE(std::iswdigit(text[81]) || text[81] == L'.');
}

TEST(CreditsText, VersionDigitsAreDecimalWithoutLeadingZeros) {
    const struct {
        ProgramVersion version;
        const wchar_t* digits;
    } cases[] = {
        {{2, 3, 3}, L"2.3.3"},
        {{10, 0, 12}, L"10.0.12"},
        {{0, 0, 0}, L"0.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.digits)));
        const std::wstring text = ComposeCreditsText(L"", L"", c.version);
        const std::wstring expected = kBlanks + L">>> Murvello v" + c.digits;
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(text.substr(0, expected.size()), expected);
        EXPECT_FALSE(std::iswdigit(text[expected.size()]));
    }
}

TEST(CreditsText, EntryOneFiftyTwoLeadsTheThanksAndOneFiftyCloses) {
    const std::wstring closing = L"Have fun_with Murvello";
    const std::wstring thanks = L"Special thanks to ";
    const std::wstring text = ComposeCreditsText(closing, thanks, {2, 3, 3});

    ASSERT_GE(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing) << "entry 150 ends the text";
    const std::size_t thanksAt = text.find(thanks);
    ASSERT_NE(thanksAt, std::wstring::npos);
    // Our credits stand between the version and entry 152, each part closed by the separator.
    EXPECT_EQ(text.substr(thanksAt - 5, 5), L" >>> ");
    const std::size_t firstSeparator = text.find(L" >>> ", 81);
    EXPECT_GT(firstSeparator, 81u) << "credits of our own stand after the version";
    EXPECT_LT(firstSeparator, thanksAt);
    // The list of those thanked follows entry 152 and ends with the separator before entry 150.
    const std::size_t thankedEnd = text.size() - closing.size();
    EXPECT_EQ(text.substr(thankedEnd - 5, 5), L" >>> ");
    EXPECT_GT(thankedEnd - 5, thanksAt + thanks.size()) << "a list of those thanked is there";
}

TEST(CreditsText, EmptyEntriesLeaveTheFixedPartsInPlace) {
    const std::wstring withEntries = ComposeCreditsText(L"END", L"THANKS", {2, 3, 3});
    const std::wstring without = ComposeCreditsText(L"", L"", {2, 3, 3});
    EXPECT_EQ(withEntries.size(), without.size() + 9);
    const std::size_t thanksAt = withEntries.find(L"THANKS");
    ASSERT_NE(thanksAt, std::wstring::npos);
    EXPECT_EQ(without.substr(0, thanksAt), withEntries.substr(0, thanksAt));
    EXPECT_EQ(without.substr(thanksAt),
              withEntries.substr(thanksAt + 6, without.size() - thanksAt));
}

} // namespace
