// The argument splitter: the command lines the shell extension and the file-type association
// build, and hostile texts that must neither fail nor produce stray items.
#include "core/common/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Items = std::vector<std::wstring>;

TEST(SplitArguments, SplitsTheCommandLinesOthersBuild) {
    const struct {
        const wchar_t* text;
        Items items;
    } cases[] = {
        {L"\"C:\\Docs\\a b.txt\" \"D:\\x.zyr\"", {L"C:\\Docs\\a b.txt", L"D:\\x.zyr"}},
        // The shell extension: every path quoted and preceded by one blank.
        {L" \"C:\\x\\a.txt\" \"C:\\x\\b.txt.zyr\"", {L"C:\\x\\a.txt", L"C:\\x\\b.txt.zyr"}},
        // The file-type association: one unquoted path with blanks.
        {L"C:\\My Files\\doc.txt.zyr", {L"C:\\My Files\\doc.txt.zyr"}},
        {L"C:\\a b D:\\c", {L"C:\\a b", L"D:\\c"}},
        {L"C:\\", {L"C:\\"}},
        {L"/switch C:\\x.txt", {L"C:\\x.txt"}},
        {L"C:\\a.txt ", {L"C:\\a.txt"}},
        {L"relative\\path.txt", {}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitArguments(c.text), c.items) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(SplitArguments, HostileTextsGiveNoStrayItems) {
    const struct {
        std::wstring text;
        Items items;
    } cases[] = {
        {L":", {}},
        {L":::", {}},
        {L"C:", {}},
        {L"C:\\a.txt D:", {L"C:\\a.txt"}},
        {L"C::\\x", {}},
        {L"\"\"", {}},
        {L":\\x", {}},
        {std::wstring(32 * 1024, L':'), {}},
        {std::wstring(32 * 1024, L'x'), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitArguments(c.text), c.items) << testing::PrintToString(c.text.substr(0, 40));
    }
}

TEST(SplitArguments, KeepsVeryLongPathsWhole) {
    const std::wstring longName = L"C:\\" + std::wstring(40000, L'n') + L".txt";
    EXPECT_EQ(SplitArguments(L"\"" + longName + L"\" \"D:\\b\""), (Items{longName, L"D:\\b"}));

    std::wstring many;
    Items expected;
    for (int i = 0; i < 2000; ++i) {
        const std::wstring path = L"E:\\f" + std::to_wstring(i);
        many += L" \"" + path + L"\"";
        expected.push_back(path);
    }
    EXPECT_EQ(SplitArguments(many), expected);
}
