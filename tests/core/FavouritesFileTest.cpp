// The favourites file: lines in and out in the ANSI code page, CR LF after each, the file deleted
// when the list is empty, and entries the code page cannot hold told apart.
#include "core/common/FavouritesFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(FavouritesFile, ReadsEachLineWholeWhateverItsEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::wstring> entries;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"C:\\a.txt\r\n", {L"C:\\a.txt"}},
        {"C:\\a.txt\r\nSub\\b.doc\r\n", {L"C:\\a.txt", L"Sub\\b.doc"}},
        // The last line needs no end; a lone CR or LF ends a line as well (a hand-edited file).
        {"a\r\nb", {L"a", L"b"}},
        {"a\nb\rc", {L"a", L"b", L"c"}},
        // A comma, blanks and quotes belong to the entry.
        {"C:\\x, y\\\"q\" .txt\r\n", {L"C:\\x, y\\\"q\" .txt"}},
        // An empty line in the middle is an entry of its own.
        {"a\r\n\r\nb\r\n", {L"a", L"", L"b"}},
        // ANSI bytes: e with acute accent in Windows-1252.
        {"C:\\caf\xe9.txt\r\n", {L"C:\\caf\u00e9.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(ParseFavourites(c.bytes), c.entries);
    }
}

TEST(FavouritesFile, WritesEveryEntryWithCrLfAndReadsItBack) {
    const std::vector<std::wstring> entries = {L"..\\..\\Data\\a,b.txt", L"C:\\caf\u00e9.doc",
                                               L"\\\\server\\share\\x.zyr"};
    EXPECT_EQ(FormatFavourites(entries),
              "..\\..\\Data\\a,b.txt\r\nC:\\caf\xe9.doc\r\n\\\\server\\share\\x.zyr\r\n");
    EXPECT_EQ(ParseFavourites(FormatFavourites(entries)), entries);
}

TEST(FavouritesFile, IsWrittenWithEntriesDeletedWithoutAndMissingReadsEmpty) {
    const ScratchFolder folder;
    const fs::path file = folder / "ZYR-Fav";
    EXPECT_TRUE(ReadFavouritesFile(file).empty());

    ASSERT_TRUE(SaveFavouritesFile(file, {L"b.txt", L"a.txt"}));
    EXPECT_EQ(Bytes(file), "b.txt\r\na.txt\r\n");
    EXPECT_EQ(ReadFavouritesFile(file), (std::vector<std::wstring>{L"b.txt", L"a.txt"}));

    // Rewritten whole: a shorter list leaves nothing of the longer one behind.
    ASSERT_TRUE(SaveFavouritesFile(file, {L"c"}));
    EXPECT_EQ(Bytes(file), "c\r\n");

    ASSERT_TRUE(SaveFavouritesFile(file, {}));
    EXPECT_FALSE(fs::exists(file));
    // Saving an empty list with no file there is no failure either.
    EXPECT_TRUE(SaveFavouritesFile(file, {}));
    EXPECT_FALSE(fs::exists(file));
}

TEST(FavouritesFile, TellsWhichEntriesReadBackUnchanged) {
    EXPECT_TRUE(StorableAsFavourite(L"C:\\Data\\report.doc"));
    EXPECT_TRUE(StorableAsFavourite(L"C:\\caf\u00e9\\\u00fcber.txt"));
    EXPECT_TRUE(StorableAsFavourite(L""));
    // Cyrillic and CJK letters have no byte in a Western code page.
    EXPECT_FALSE(StorableAsFavourite(L"C:\\\u0444\u0430\u0439\u043b.txt"));
    EXPECT_FALSE(StorableAsFavourite(L"C:\\\u6587\u4ef6.txt"));
    // The code page holds line ends, but the file would read such an entry as two.
    for (const wchar_t* split : {L"C:\\a\nb.txt", L"C:\\a\rb.txt", L"C:\\a.txt\r\n"}) {
        EXPECT_FALSE(StorableAsFavourite(split)) << testing::PrintToString(std::wstring(split));
    }
}
