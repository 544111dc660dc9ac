// The language loader: the entry-number rule, the line rules, files that are missing, broken,
// binary or huge, and the two language files that ship with the program.
#include "TestFiles.h"
#include "core/i18n/LanguageNumber.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {
void WriteText(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::unique_ptr<StringTable> Read(const std::string& bytes) {
    auto table = std::make_unique<StringTable>();
    ReadLanguageText(bytes, *table);
    return table;
}

const std::string kMark = "000 MURVELLO LANGUAGEFILE\r\n";

constexpr int kEntriesInUse[] = {
    0,   2,   4,   6,   7,   100, 110, 112, 118, 120, 122, 150, 152, 200, 202, 206, 210,
    212, 214, 216, 218, 320, 322, 326, 328, 330, 332, 334, 336, 338, 340, 342, 344, 346,
    348, 350, 352, 354, 356, 400, 401, 402, 404, 405, 406, 407, 408, 409, 410, 412, 414,
    416, 418, 420, 422, 424, 426, 428, 500, 502, 504, 506, 507, 508, 510, 512, 514, 516,
    518, 520, 600, 602, 604, 606, 608, 700, 701, 702, 704, 708, 710, 712, 714, 716};
} // namespace

TEST(LanguageNumber, ReadsTheFirstCharactersAsANumber) {
    const struct {
        const wchar_t* text;
        std::optional<long long> number;
    } cases[] = {
        {L"012", 12},
        {L"12 ", 12},
        {L"  7", 7},
        {L"1 2", 12},
        {L"\t12", 12},
        {L"+12", 12},
        {L"-12", -12},
        {L"1.5", 2},
        {L"2.5", 2},
        {L"3.5", 4},
        {L"0.5", 0},
        {L".5 ", 0},
        {L"9.9", 10},
        {L"1..", 1},
        {L"1e2", 100},
        {L"1E2", 100},
        {L"1d2", 100},
        {L"8e2", 800},
        {L"5e-", 5},
        {L"1e", 1},
        {L"&HF", 15},
        {L"&hA", 10},
        {L"&O7", 7},
        {L"&o8", 0},
        {L"&H", 0},
        {L"&HG", 0},
        {L"&X1", 0},
        {L"abc", 0},
        {L"   ", 0},
        {L"", 0},
        {L"12a", 12},
        {L"1-2", 1},
        {L"--1", 0},
        {L"e2 ", 0},
        {L"9e9", 9000000000LL},
        {L"1e999", std::nullopt},
        {L"&H38D7EA4C67FFF", 999999999999999LL},
        {L"&H38D7EA4C68000", std::nullopt},
        {L"&H99999999999999999999999", std::nullopt},
        {L"&O7777777777777777777777", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadEntryNumber(c.text), c.number)
            << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(LanguageText, LineRules) {
    const auto table = Read("012 Text\r\n12 Tail\r\n401 A_B\r\n; 020 comment\r\n   \r\n\r\n"
                            "110 first\r\n110 second\r\n123\r\n007 \xE4\xDF\x80\r\n"
                            "050   kept blanks  \r\n");
    EXPECT_EQ(table->Text(12), L"ail"); // the later line wins; its text starts at character 5
    EXPECT_EQ(table->Text(401), L"A\rB");
    EXPECT_EQ(table->Text(20), L"");
    EXPECT_EQ(table->Text(110), L"second");
    EXPECT_EQ(table->Text(123), L"");
    EXPECT_EQ(table->Text(7), L"\u00E4\u00DF\u20AC");
    EXPECT_EQ(table->Text(50), L"  kept blanks  ");
    EXPECT_EQ(table->Text(0), L"");
}

TEST(LanguageText, LineEndsAreCrOrCrLfAndALoneLfStaysInTheText) {
    const auto table = Read("001 a\nb\r002 c\r\n003 d\n\r004 e");
    EXPECT_EQ(table->Text(1), L"a\nb");
    EXPECT_EQ(table->Text(2), L"c");
    EXPECT_EQ(table->Text(3), L"d\n");
    EXPECT_EQ(table->Text(4), L"e");

    const auto lfOnly = Read("000 MURVELLO LANGUAGEFILE\n001 x\n");
    EXPECT_EQ(lfOnly->Text(0), L"MURVELLO LANGUAGEFILE\n001 x\n");
    EXPECT_EQ(lfOnly->Text(1), L"");
    EXPECT_FALSE(IsValidLanguage(*lfOnly));
}

TEST(LanguageText, LinesThatAreNoEntryOrOutOfRangeChangeNothingElse) {
    auto table = Read(kMark + "801 beyond\r\n-01 negative\r\n9e9 huge\r\n&HF fifteen\r\n");
    EXPECT_EQ(table->Text(0), L"MURVELLO LANGUAGEFILE");
    EXPECT_EQ(table->Text(15), L"fifteen");
    EXPECT_EQ(table->Text(800), L"");
    EXPECT_EQ(table->Text(1), L"");
    EXPECT_TRUE(IsValidLanguage(*table));

    // Three blanks and a ";" are no comment: the line lands in entry 0 and spoils the file.
    ReadLanguageText("   ;x\r\n", *table);
    EXPECT_EQ(table->Text(0), L"x");
    EXPECT_FALSE(IsValidLanguage(*table));
    EXPECT_FALSE(IsValidLanguage(*Read("000 murvello languagefile\r\n")));
}

// The numbers just outside 0..800 are neither stored nor read; the ends of the range are both.
TEST(LanguageText, TheTableKeepsExactlyTheNumbersZeroTo800) {
    auto table = std::make_unique<StringTable>(); // on the heap, so a stray write is caught
    table->Set(801, L"beyond");
    table->Set(-1, L"negative");
    EXPECT_EQ(table->Text(801), L"");
    EXPECT_EQ(table->Text(-1), L"");
    table->Set(0, L"first");
    table->Set(800, L"last");
    EXPECT_EQ(table->Text(0), L"first");
    EXPECT_EQ(table->Text(800), L"last");

    ReadLanguageText(kMark + "800 kept\r\n801 beyond\r\n-01 negative\r\n", *table);
    EXPECT_EQ(table->Text(800), L"kept");
    EXPECT_EQ(table->Text(801), L"");
    EXPECT_EQ(table->Text(-1), L"");
}

TEST(LoadLanguage, ResultAndTableForFilesOnDisk) {
    ScratchFolder folder;
    StringTable table;
    table.Set(5, L"before");
    EXPECT_EQ(LoadLanguage(table, ""), 1);
    EXPECT_EQ(LoadLanguage(table, folder / "missing.lng"), 1);
    EXPECT_EQ(LoadLanguage(table, folder.Path()), 1);
    EXPECT_EQ(table.Text(5), L"before");

    WriteText(folder / "empty.lng", "");
    EXPECT_EQ(LoadLanguage(table, folder / "empty.lng"), 1);

    WriteText(folder / "mark.lng", kMark);
    EXPECT_EQ(LoadLanguage(table, folder / "mark.lng"), 0);
    EXPECT_EQ(table.Text(5), L"before");

    // The table is never cleared: a second file only overwrites what it holds.
    std::string a = kMark;
    for (int i = 1; i <= 800; ++i) {
        a += (i < 10    ? "00"
              : i < 100 ? "0"
                        : "") +
             std::to_string(i) + " A" + std::to_string(i) + "\r\n";
    }
    WriteText(folder / "a.lng", a);
    WriteText(folder / "b.lng", kMark + "100 B100\r\n");
    EXPECT_EQ(LoadLanguage(table, folder / "a.lng"), 0);
    EXPECT_EQ(LoadLanguage(table, folder / "b.lng"), 0);
    EXPECT_EQ(table.Text(100), L"B100");
    EXPECT_EQ(table.Text(101), L"A101");
    EXPECT_EQ(table.Text(800), L"A800");

    WriteText(folder / "wrong.lng", "000 Something else\r\n001 one\r\n");
    EXPECT_EQ(LoadLanguage(table, folder / "wrong.lng"), 1);
    EXPECT_EQ(table.Text(1), L"one");
}

TEST(LoadLanguage, LineEndSplitAcrossReadChunksIsOneLineEnd) {
    // The file is read in pieces of 64 KiB; a CR LF whose halves fall into two pieces must still
    // end one line, and not start the next line with a line feed.
    constexpr std::size_t kChunk = 64 * 1024;
    ScratchFolder folder;
    std::string bytes = kMark + "001 ";
    bytes += std::string(kChunk - 1 - bytes.size(), 'x');
    bytes += "\r\n002 next\r\n";
    ASSERT_EQ(bytes[kChunk - 1], '\r');
    WriteText(folder / "split.lng", bytes);
    StringTable table;
    EXPECT_EQ(LoadLanguage(table, folder / "split.lng"), 0);
    EXPECT_EQ(table.Text(2), L"next");
    EXPECT_EQ(table.Text(1).size(), kChunk - 1 - kMark.size() - 4);
}

TEST(LoadLanguage, BinaryAndHugeFilesNeverBreakTheLoader) {
    ScratchFolder folder;
    const std::vector<std::uint8_t> noise = PatternBytes(1 << 20, 7);
    WriteWholeFile(folder / "binary.lng", noise);
    StringTable table;
    EXPECT_EQ(LoadLanguage(table, folder / "binary.lng"), 1);

    std::string huge = kMark;
    for (int i = 0; i < 100000; ++i) {
        huge += "005 line " + std::to_string(i) + "\r\n";
    }
    huge += "006 " + std::string(4 << 20, 'y') + "\r\n";
    WriteText(folder / "huge.lng", huge);
    StringTable hugeTable;
    EXPECT_EQ(LoadLanguage(hugeTable, folder / "huge.lng"), 0);
    EXPECT_EQ(hugeTable.Text(5), L"line 99999");
    EXPECT_EQ(hugeTable.Text(6).size(), std::size_t{4} << 20);
}

TEST(ShippedLanguageFiles, AreValidAndHoldEveryEntryTheProgramReads) {
    for (const char* name : {"English.lng", "Deutsch.lng"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = ProgramFolder() / name;
        StringTable table;
        ASSERT_EQ(LoadLanguage(table, file), 0);
        int nonEmpty = 0;
        for (int entry = 0; entry < StringTable::kEntries; ++entry) {
            if (!table.Text(entry).empty()) {
                ++nonEmpty;
            }
        }
        for (const int entry : kEntriesInUse) {
            EXPECT_FALSE(table.Text(entry).empty()) << entry;
        }
        // Nothing beyond the entries in use: a mistyped number would leave one of them empty
        // and fill another.
        EXPECT_EQ(nonEmpty, static_cast<int>(std::size(kEntriesInUse)));

        // Stored as Windows-1252 with CR LF: every line feed follows a carriage return.
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
            }
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
            }
        }
    }
    StringTable german;
    ASSERT_EQ(LoadLanguage(german, ProgramFolder() / "Deutsch.lng"), 0);
    EXPECT_EQ(german.Text(216), L"\u00DCber Murvello");
    EXPECT_EQ(german.Text(326), L"Schl\u00FCssel:");
}
