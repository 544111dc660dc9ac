// The settings file on disk through ReadSetting/WriteSetting (the platform's profile functions in
// the Windows build, the program's own reader and writer elsewhere: both must answer alike), and
// the text format of the own reader and writer.
#include "TestFiles.h"
#include "core/settings/IniFormat.h"
#include "core/settings/modINI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
void WriteText(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::string FileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

class SettingsFile : public testing::Test {
  protected:
    std::wstring Read(std::wstring_view key) { return ReadSetting(m_file, kSettingsSection, key); }
    void Write(std::wstring_view key, std::wstring_view value) {
        WriteSetting(m_file, kSettingsSection, key, value);
    }

    ScratchFolder m_folder;
    std::filesystem::path m_file = m_folder / "ZYR.ini";
};
} // namespace

TEST_F(SettingsFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(Read(L"Left"), L"");
    EXPECT_FALSE(std::filesystem::exists(m_file));
    Write(L"Left", L"1200");
    Write(L"Top", L"abc");
    EXPECT_EQ(Read(L"Left"), L"1200");
    EXPECT_EQ(Read(L"Top"), L"abc");
    Write(L"Left", L"0");
    EXPECT_EQ(Read(L"Left"), L"0");
    EXPECT_EQ(Read(L"Top"), L"abc");
    EXPECT_EQ(ReadSetting(m_file, L"Andere", L"Left"), L"");
}

TEST_F(SettingsFile, EmptyValueReadsLikeAMissingKeyAndEmptyKeysTouchNothing) {
    Write(L"Delete", L"1");
    Write(L"Delete", L"");
    EXPECT_EQ(Read(L"Delete"), L"");
    const std::string before = FileText(m_file);
    EXPECT_EQ(Read(L""), L"");
    Write(L"", L"x");
    EXPECT_EQ(FileText(m_file), before);
}

TEST_F(SettingsFile, NamesIgnoreCaseAndBlanksAroundNamesAndValuesDrop) {
    WriteText(m_file, "[other]\r\nLeft=9\r\n[ einstellungen ]\r\n  left  =  120  \r\n"
                      "HotRegion Oben=1\r\nTransparenz=\"200\"\r\n");
    EXPECT_EQ(Read(L"LEFT"), L"120");
    EXPECT_EQ(Read(L"hotregion oben"), L"1");
    EXPECT_EQ(Read(L"Transparenz"), L"200");
    Write(L"Left", L"7");
    EXPECT_EQ(Read(L"Left"), L"7");
    EXPECT_EQ(ReadSetting(m_file, L"other", L"Left"), L"9");
}

TEST_F(SettingsFile, LongValuesAreCutAndTextIsStoredInTheAnsiCodePage) {
    Write(L"Sprache", std::wstring(300, L'x'));
    EXPECT_EQ(Read(L"Sprache"), std::wstring(254, L'x'));
    Write(L"Sprache", L"D\u00E4nisch");
    EXPECT_EQ(Read(L"Sprache"), L"D\u00E4nisch");
    EXPECT_NE(FileText(m_file).find("D\xE4nisch"), std::string::npos);
}

TEST(IniFormat, WritesPlaceKeysInTheirSection) {
    const struct {
        const wchar_t* before;
        const wchar_t* key;
        const wchar_t* value;
        const wchar_t* after;
    } cases[] = {
        {L"", L"Left", L"1", L"[Einstellungen]\r\nLeft=1\r\n"},
        {L"[Einstellungen]\r\nLeft=1\r\n", L"Top", L"2", L"[Einstellungen]\r\nLeft=1\r\nTop=2\r\n"},
        {L"[Einstellungen]\r\nLeft=1\r\n\r\n[Other]\r\nX=1\r\n", L"Top", L"2",
         L"[Einstellungen]\r\nLeft=1\r\nTop=2\r\n\r\n[Other]\r\nX=1\r\n"},
        {L"[Einstellungen]\r\n  left = 1 \r\nTop=2\r\n", L"Left", L"5",
         L"[Einstellungen]\r\nleft=5\r\nTop=2\r\n"},
        {L"[Other]\r\nX=1", L"Left", L"1", L"[Other]\r\nX=1\r\n[Einstellungen]\r\nLeft=1\r\n"},
        {L"[Einstellungen]", L"Left", L"1", L"[Einstellungen]\r\nLeft=1\r\n"},
        // A repeated section: only the first counts, the second stays as it is.
        {L"[Einstellungen]\r\nLeft=1\r\n[Other]\r\n[Einstellungen]\r\nLeft=2\r\n", L"Left", L"5",
         L"[Einstellungen]\r\nLeft=5\r\n[Other]\r\n[Einstellungen]\r\nLeft=2\r\n"},
        {L"[Einstellungen]\r\nLeft=1\r\n[Other]\r\n[Einstellungen]\r\nTop=2\r\n", L"Top", L"3",
         L"[Einstellungen]\r\nLeft=1\r\nTop=3\r\n[Other]\r\n[Einstellungen]\r\nTop=2\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteIniValue(c.before, kSettingsSection, c.key, c.value), c.after)
            << testing::PrintToString(std::wstring(c.before));
    }
}

TEST(IniFormat, ReadsOnlyTheFirstMatchingEntry) {
    const std::wstring text =
        L"Left=0\r\n[Einstellungen]\r\nLeft=1\r\nLeft=2\r\n'q'\r\n"
        L"Quoted='a b'\r\nHalf=\"x\r\nNoValue\r\n[Einstellungen2]\r\nTop=3\r\n";
    EXPECT_EQ(ReadIniValue(text, kSettingsSection, L"Left"), L"1");
    EXPECT_EQ(ReadIniValue(text, kSettingsSection, L"Quoted"), L"a b");
    EXPECT_EQ(ReadIniValue(text, kSettingsSection, L"Half"), L"\"x");
    EXPECT_EQ(ReadIniValue(text, kSettingsSection, L"NoValue"), L"");
    EXPECT_EQ(ReadIniValue(text, kSettingsSection, L"Top"), L"");

    // A key only in a repeated section reads as missing; the first section's value wins.
    const std::wstring repeated =
        L"[Einstellungen]\r\nLeft=1\r\n[Other]\r\n[Einstellungen]\r\nLeft=2\r\nTop=3\r\n";
    EXPECT_EQ(ReadIniValue(repeated, kSettingsSection, L"Left"), L"1");
    EXPECT_EQ(ReadIniValue(repeated, kSettingsSection, L"Top"), L"");
}
