// The settings table against the keys and values of the settings file: each key's name, form and
// empty value, how stored texts read back through the typed readers, and the exact text written.
#include "settings/SettingsSchema.h"
#include "TestFiles.h"
#include "settings/modINI.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

namespace {

struct ExpectedEntry {
    Setting setting;
    const wchar_t* key;
    SettingForm form;
    const wchar_t* emptyValue;
};

// Written out again here: a key spelt differently would leave every existing file unread.
constexpr ExpectedEntry kExpected[] = {
    {Setting::Left, L"Left", SettingForm::Number, L"0"},
    {Setting::Top, L"Top", SettingForm::Number, L"0"},
    {Setting::HotRegion, L"HotRegion", SettingForm::Flag, L"0"},
    {Setting::HotRegionOben, L"HotRegion Oben", SettingForm::Flag, L"0"},
    {Setting::HotRegionUnten, L"HotRegion Unten", SettingForm::Flag, L"0"},
    {Setting::HotRegionLinks, L"HotRegion Links", SettingForm::Flag, L"0"},
    {Setting::HotRegionRechts, L"HotRegion Rechts", SettingForm::Flag, L"0"},
    {Setting::Transparenz, L"Transparenz", SettingForm::Number, L"255"},
    {Setting::Delete, L"Delete", SettingForm::Flag, L"0"},
    {Setting::Register, L"Register", SettingForm::Flag, L"0"},
    {Setting::ContextMenue, L"ContextMenue", SettingForm::Flag, L"0"},
    {Setting::Minimiert, L"Minimiert", SettingForm::Flag, L"0"},
    {Setting::Autostart, L"Autostart", SettingForm::Flag, L"0"},
    {Setting::Sprache, L"Sprache", SettingForm::Text, L""},
    {Setting::Pfad, L"Pfad", SettingForm::Text, L"0"},
};

std::string FileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    WriteWholeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string Narrow(std::wstring_view text) {
    return std::string(text.begin(), text.end());
}

class SettingsSchemaFile : public testing::Test {
  protected:
    void Store(Setting setting, std::wstring_view value) {
        WriteSetting(m_file, kSettingsSection, SettingOf(setting).key, value);
    }
    std::wstring Stored(Setting setting) {
        return ReadSetting(m_file, kSettingsSection, SettingOf(setting).key);
    }

    ScratchFolder m_folder;
    std::filesystem::path m_file = m_folder / "ZYR.ini";
};

} // namespace

TEST(SettingsSchema, HoldsEveryKeyWithItsFormAndEmptyValue) {
    ASSERT_EQ(kSettings.size(), std::size(kExpected));
    std::set<std::wstring> folded;
    for (const ExpectedEntry& expected : kExpected) {
        const SettingEntry& entry = SettingOf(expected.setting);
        SCOPED_TRACE(Narrow(expected.key));
        EXPECT_EQ(entry.setting, expected.setting);
        EXPECT_EQ(entry.key, expected.key);
        EXPECT_EQ(entry.form, expected.form);
        EXPECT_EQ(entry.emptyValue, expected.emptyValue);
        // The file matches names without regard to case: two such keys would be one value.
        std::wstring name(entry.key);
        for (wchar_t& c : name) {
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        }
        EXPECT_TRUE(folded.insert(name).second);
    }
}

TEST_F(SettingsSchemaFile, AMissingOrEmptyValueReadsAsTheEmptyValueAndOthersAsStored) {
    for (const SettingEntry& entry : kSettings) {
        SCOPED_TRACE(Narrow(entry.key));
        EXPECT_EQ(ReadStored(entry.setting, m_file), L"");
        EXPECT_EQ(ReadText(entry.setting, m_file), entry.emptyValue) << "missing file";
    }
    for (const SettingEntry& entry : kSettings) {
        Store(entry.setting, L"");
    }
    for (const SettingEntry& entry : kSettings) {
        SCOPED_TRACE(Narrow(entry.key));
        EXPECT_EQ(ReadStored(entry.setting, m_file), L"");
        EXPECT_EQ(ReadText(entry.setting, m_file), entry.emptyValue) << "empty value";
        Store(entry.setting, L"x 2");
        EXPECT_EQ(ReadStored(entry.setting, m_file), L"x 2");
        EXPECT_EQ(ReadText(entry.setting, m_file), L"x 2");
    }
}

TEST_F(SettingsSchemaFile, CheckBoxValuesReadAsOnOffOrOther) {
    const struct {
        const wchar_t* stored;
        StoredFlag flag;
    } cases[] = {
        {L"1", StoredFlag::On},      {L"0", StoredFlag::Off},     {L"", StoredFlag::Off},
        {L"  1  ", StoredFlag::On},  {L"\"0\"", StoredFlag::Off}, {L"2", StoredFlag::Other},
        {L"01", StoredFlag::Other},  {L"-1", StoredFlag::Other},  {L"yes", StoredFlag::Other},
        {L"1 0", StoredFlag::Other}, {L"x", StoredFlag::Other},
    };
    for (const SettingEntry& entry : kSettings) {
        if (entry.form != SettingForm::Flag) {
            continue;
        }
        SCOPED_TRACE(Narrow(entry.key));
        EXPECT_EQ(ReadFlag(entry.setting, m_file), StoredFlag::Off) << "missing";
        for (const auto& c : cases) {
            Store(entry.setting, c.stored);
            EXPECT_EQ(ReadFlag(entry.setting, m_file), c.flag) << Narrow(c.stored);
        }
    }
}

TEST_F(SettingsSchemaFile, WritesCheckBoxesAsOneOrZeroAndNumbersAsDecimalDigits) {
    for (const SettingEntry& entry : kSettings) {
        if (entry.form != SettingForm::Flag) {
            continue;
        }
        SCOPED_TRACE(Narrow(entry.key));
        Store(entry.setting, L"yes");
        WriteFlag(entry.setting, true, m_file);
        EXPECT_EQ(Stored(entry.setting), L"1");
        EXPECT_EQ(ReadFlag(entry.setting, m_file), StoredFlag::On);
        WriteFlag(entry.setting, false, m_file);
        EXPECT_EQ(Stored(entry.setting), L"0") << "switched off is \"0\", never empty";
        EXPECT_EQ(ReadFlag(entry.setting, m_file), StoredFlag::Off);
    }
    const struct {
        Setting setting;
        long long value;
        const wchar_t* stored;
    } numbers[] = {
        {Setting::Transparenz, 40, L"40"},
        {Setting::Transparenz, 255, L"255"},
        {Setting::Left, 0, L"0"},
        {Setting::Left, -1815, L"-1815"},
        {Setting::Top, 123456789, L"123456789"},
    };
    for (const auto& n : numbers) {
        WriteNumber(n.setting, n.value, m_file);
        EXPECT_EQ(Stored(n.setting), n.stored);
    }
}

TEST_F(SettingsSchemaFile, WritingEveryKeyGivesTheKnownFileText) {
    WriteNumber(Setting::Left, 4500, m_file);
    WriteNumber(Setting::Top, 3000, m_file);
    WriteFlag(Setting::HotRegion, false, m_file);
    WriteFlag(Setting::HotRegion, true, m_file);
    WriteFlag(Setting::HotRegionOben, true, m_file);
    WriteFlag(Setting::HotRegionUnten, false, m_file);
    WriteFlag(Setting::HotRegionLinks, false, m_file);
    WriteFlag(Setting::HotRegionRechts, true, m_file);
    WriteNumber(Setting::Transparenz, 200, m_file);
    WriteFlag(Setting::Delete, true, m_file);
    WriteFlag(Setting::Register, false, m_file);
    WriteFlag(Setting::ContextMenue, true, m_file);
    WriteFlag(Setting::Minimiert, false, m_file);
    WriteFlag(Setting::Autostart, true, m_file);
    WriteText(Setting::Sprache, L"Deutsch", m_file);
    WriteText(Setting::Pfad, L"1", m_file);
    EXPECT_EQ(FileText(m_file), "[Einstellungen]\r\n"
                                "Left=4500\r\n"
                                "Top=3000\r\n"
                                "HotRegion=1\r\n"
                                "HotRegion Oben=1\r\n"
                                "HotRegion Unten=0\r\n"
                                "HotRegion Links=0\r\n"
                                "HotRegion Rechts=1\r\n"
                                "Transparenz=200\r\n"
                                "Delete=1\r\n"
                                "Register=0\r\n"
                                "ContextMenue=1\r\n"
                                "Minimiert=0\r\n"
                                "Autostart=1\r\n"
                                "Sprache=Deutsch\r\n"
                                "Pfad=1\r\n");
}

TEST_F(SettingsSchemaFile, AnExistingFileReadsAsItAlwaysDid) {
    WriteFileText(m_file, "[Einstellungen]\r\n"
                          "sprache=English\r\n"
                          "Left=1e3\r\n"
                          "Top=\r\n"
                          "HOTREGION=x\r\n"
                          "HotRegion Oben=2\r\n"
                          "HotRegion Links=\r\n"
                          "Transparenz=abc\r\n"
                          "Delete = 1\r\n"
                          "Minimiert=0\r\n"
                          "Autostart=\"1\"\r\n"
                          "Pfad=\x01\r\n");
    EXPECT_EQ(ReadText(Setting::Sprache, m_file), L"English");
    EXPECT_EQ(ReadText(Setting::Left, m_file), L"1e3");
    EXPECT_EQ(ReadText(Setting::Top, m_file), L"0");
    EXPECT_EQ(ReadFlag(Setting::HotRegion, m_file), StoredFlag::Other);
    EXPECT_EQ(ReadStored(Setting::HotRegionOben, m_file), L"2");
    EXPECT_EQ(ReadStored(Setting::HotRegionLinks, m_file), L"");
    EXPECT_EQ(ReadStored(Setting::HotRegionRechts, m_file), L"");
    EXPECT_EQ(ReadStored(Setting::Transparenz, m_file), L"abc");
    EXPECT_EQ(ReadFlag(Setting::Delete, m_file), StoredFlag::On);
    EXPECT_EQ(ReadFlag(Setting::Register, m_file), StoredFlag::Off);
    EXPECT_EQ(ReadFlag(Setting::Minimiert, m_file), StoredFlag::Off);
    EXPECT_EQ(ReadFlag(Setting::Autostart, m_file), StoredFlag::On);
    EXPECT_EQ(ReadText(Setting::Pfad, m_file), L"\x01");
}
