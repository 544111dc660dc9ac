// The favourites file: lines in and out in the ANSI code page, CR LF after each, the file deleted
// when the list is empty, and entries the code page cannot hold told apart.
#include "core/common/FavouritesFile.h"
#include "core/files/FavouritesSave.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A file that cannot be written is a failure the caller must hear of: the list it shows would
// otherwise be lost at the next start without a word.
TEST(FavouritesFile, ASaveThatCannotWriteReportsAFailure) {
    const ScratchFolder folder;
    fs::create_directories(folder / "taken");
    const struct {
        const char* what;
        fs::path file;
    } rows[] = {
        {"a missing folder", folder / "missing" / "ZYR-Fav"},
        {"a folder under the name", folder / "taken"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(SaveFavouritesFile(row.file, {L"a.txt"}));
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

#ifndef _WIN32
// A disk that takes no more than the old list (a file-size limit stands in for it: the tests run
// as root, whom a full disk may still serve): the saved list stays byte for byte and nothing is
// left beside it. Under Wine the fault suite fills a real disk.
TEST(FavouritesFile, ASaveThatDoesNotFitLeavesTheOldFileByteForByte) {
    const ScratchFolder folder;
    const fs::path file = folder / "ZYR-Fav";
    std::vector<std::wstring> entries;
    for (int i = 0; i < 200; ++i) {
        entries.push_back(L"/home/someone/Documents/report " + std::to_wstring(1000 + i) + L".doc");
    }
    const std::vector<std::wstring> first(entries.begin(), entries.begin() + 100);
    ASSERT_TRUE(SaveFavouritesFile(file, first));
    const std::string before = Bytes(file);

    struct sigaction ignore {};
    struct sigaction previousAction {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previousAction), 0);
    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit limit = previousLimit;
    limit.rlim_cur = before.size() + before.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto saved = SaveFavouritesFile(file, entries);
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    ::sigaction(SIGXFSZ, &previousAction, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(ReadFavouritesFile(file), first);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}
#endif

TEST(FavouritesFile, TellsWhichEntriesReadBackUnchanged) {
    EXPECT_TRUE(StorableAsFavourite(L"C:\\Data\\report.doc"));
    EXPECT_TRUE(StorableAsFavourite(L"C:\\caf\u00e9\\\u00fcber.txt"));
    EXPECT_TRUE(StorableAsFavourite(L""));
    // Cyrillic and CJK letters have no byte in a Western code page.
    EXPECT_FALSE(StorableAsFavourite(L"C:\\\u0444\u0430\u0439\u043b.txt"));
    EXPECT_FALSE(StorableAsFavourite(L"C:\\\u6587\u4ef6.txt"));
}

namespace {

// Entries with a control character: a NUL would cut the name the system opens, so that
// "x.zyr<NUL>junk.zyr" is checked as one file and decrypted onto another; a line end splits it.
const std::vector<std::wstring> kControlEntries = {
    std::wstring(L"C:\\x.zyr\0junk.zyr", 17),
    std::wstring(L"\0", 1),
    L"C:\\a\nb.txt",
    L"C:\\a\rb.txt",
    L"C:\\a.txt\r\n",
    L"C:\\a\tb.txt",
    L"C:\\a\x01.txt",
    L"C:\\a\x1f.txt",
    L"C:\\a\x7f.txt",
    L"C:\\a\x9b.txt",
    L"\x1b[2J",
};

} // namespace

TEST(FavouritesFile, RefusesToAddAnEntryWithAControlCharacter) {
    for (const std::wstring& entry : kControlEntries) {
        EXPECT_TRUE(HoldsControlCharacter(entry)) << testing::PrintToString(entry);
        EXPECT_FALSE(StorableAsFavourite(entry)) << testing::PrintToString(entry);
    }
    for (const wchar_t* plain : {L"C:\\a b.txt", L"C:\\~a\\\u00a0\u00ff.txt", L" "}) {
        EXPECT_FALSE(HoldsControlCharacter(plain)) << testing::PrintToString(std::wstring(plain));
    }
}

TEST(FavouritesFile, LeavesOutALineWithAControlCharacterWhenRead) {
    const std::vector<std::string> lines = {
        std::string("C:\\x.zyr\0junk.zyr", 17),
        std::string("\0", 1),
        "C:\\a\tb.txt",
        "C:\\a\x01.txt",
        "C:\\a\x1f.txt",
        "C:\\a\x7f.txt",
        "\x1b[2J",
    };
    const ScratchFolder folder;
    const fs::path file = folder / "ZYR-Fav";
    for (const std::string& line : lines) {
        SCOPED_TRACE(testing::PrintToString(line));
        const std::string bytes = "C:\\before.zyr\r\n" + line + "\r\nC:\\after.zyr\r\n";
        const std::vector<std::wstring> kept = {L"C:\\before.zyr", L"C:\\after.zyr"};
        EXPECT_EQ(ParseFavourites(bytes), kept);
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(ReadFavouritesFile(file), kept);
    }
}
