// The wildcard rules of file-name patterns, and listing a folder by pattern, attribute and depth.
#include "TestFolder.h"

#include "core/i18n/FindFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

struct PatternCase {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
};

TEST(FindFiles, PatternRules) {
    const PatternCase cases[] = {
        {L"english.lng", L"*.lng", true},
        {L".lng", L"*.lng", true},
        {L"english.lng.bak", L"*.lng", false},
        {L"englishlng", L"*.lng", false},
        {L"lng", L"*.lng", false},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"a.lng", L"?.lng", true},
        {L"ab.lng", L"?.lng", false},
        {L"v1.lng", L"v#.lng", true},
        {L"vx.lng", L"v#.lng", false},
        {L"v12.lng", L"v#.lng", false},
        {L"b.lng", L"[abc].lng", true},
        {L"d.lng", L"[abc].lng", false},
        {L"m.lng", L"[a-z].lng", true},
        {L"5.lng", L"[a-z].lng", false},
        {L"5.lng", L"[!a-z].lng", true},
        {L"m.lng", L"[!a-z].lng", false},
        {L"-", L"[a-]", true},
        {L"q", L"[a-cq]", true},
        {L"[x", L"[x", true},
        {L"abc", L"a[]bc", true},
        {L"aXbYc", L"a*b*c", true},
        {L"mississippi", L"m*iss*ppi", true},
        {L"aaa", L"a*a*a*a", false},
        {L"abcd", L"*d*", true},
        {L"A.LNG", L"*.lng", false}, // letters compare exactly; FindFiles lowers both sides
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
            << testing::PrintToString(std::wstring(c.name)) << " against "
            << testing::PrintToString(std::wstring(c.pattern));
    }
}

// a.lng, B.LNG, read-only r.lng, c.txt, a folder named x.lng, and two levels below.
class FolderListing : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = FreshFolder(L"find-files");
        for (const wchar_t* name : {L"a.lng", L"B.LNG", L"r.lng", L"c.txt", L"sub\\d.lng",
                                    L"sub\\deeper\\e.LnG", L"sub\\f.txt"}) {
            MakeFile(m_folder / name, "x");
        }
        fs::create_directories(m_folder / L"x.lng");
        ASSERT_TRUE(::SetFileAttributesW(Path(L"r.lng").c_str(), FILE_ATTRIBUTE_READONLY));
    }
    void TearDown() override {
        ::SetFileAttributesW(Path(L"r.lng").c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    std::wstring Path(const wchar_t* name) const { return m_folder.wstring() + L"\\" + name; }

    static std::vector<std::wstring> Sorted(std::vector<std::wstring> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path m_folder;
};

TEST_F(FolderListing, FindsFilesByPatternInAnyLetterCase) {
    const std::vector<std::wstring> expected =
        Sorted({Path(L"B.LNG"), Path(L"a.lng"), Path(L"r.lng")});
    for (const wchar_t* pattern : {L"*.lng", L"*.LNG"}) {
        for (const std::wstring& folder : {m_folder.wstring(), m_folder.wstring() + L"\\"}) {
            std::vector<std::wstring> files;
            const auto count = FindFiles(folder, files, pattern, 0, false);
            ASSERT_TRUE(count.has_value());
            EXPECT_EQ(*count, 3);
            EXPECT_EQ(Sorted(files), expected);
        }
    }
}

TEST_F(FolderListing, RecursiveSearchAddsTheSubfoldersAndKeepsEarlierEntries) {
    std::vector<std::wstring> files{L"kept"};
    const auto count = FindFiles(m_folder.wstring(), files, L"*.lng", 0, true);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, 5);
    EXPECT_EQ(Sorted(files), Sorted({L"kept", Path(L"B.LNG"), Path(L"a.lng"), Path(L"r.lng"),
                                     Path(L"sub\\d.lng"), Path(L"sub\\deeper\\e.LnG")}));
}

TEST_F(FolderListing, AttributeMaskTakesOnlyFilesWithAllItsBits) {
    std::vector<std::wstring> files;
    const auto count = FindFiles(m_folder.wstring(), files, L"*", FILE_ATTRIBUTE_READONLY, true);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, 1);
    EXPECT_EQ(files, std::vector<std::wstring>{Path(L"r.lng")});
}

TEST_F(FolderListing, AFolderThatCannotBeListedIsPathNotFound) {
    std::vector<std::wstring> files;
    const auto count = FindFiles(Path(L"missing"), files, L"*.lng", 0, false);
    ASSERT_FALSE(count.has_value());
    EXPECT_EQ(count.error().number, 76);
    EXPECT_TRUE(files.empty());
}

} // namespace
