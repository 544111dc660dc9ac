// The program's own reader and writer of the settings format, held against the platform's profile
// functions on the same files: every read must give the platform's answer, and a file the own
// writer edited must read, through the platform, exactly like one the platform edited.
#include "app/AnsiCodePage.h"
#include "settings/IniFormat.h"
#include "settings/modINI.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        m_path =
            fs::temp_directory_path() / ("zyr-profile-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path operator/(const char* name) const { return m_path / name; }

  private:
    fs::path m_path;
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Straight to the platform, so the comparison does not depend on the settings module.
std::wstring PlatformRead(const fs::path& file, const wchar_t* section, const wchar_t* key) {
    wchar_t buffer[255] = {};
    const DWORD length = GetPrivateProfileStringW(section, key, L"", buffer, 255, file.c_str());
    return std::wstring(buffer, length);
}

const std::string kFiles[] = {
    "[Einstellungen]\r\nLeft=1\r\nTop=2\r\n",
    "  [Einstellungen]  \r\n  Left  =  1  \r\n\tTop\t=\t2\t\r\n",
    "[ Einstellungen ]\r\nLeft=1\r\n",
    "[einstellungen]\r\nLEFT=1\r\n",
    "[Einstellungen]\r\nLeft=1\r\n[Einstellungen]\r\nTop=2\r\nLeft=3\r\n",
    "[Einstellungen]\r\nLeft=1\r\nLeft=2\r\n",
    "[Einstellungen\r\nLeft=1\r\n",
    "[Einstellungen] trailing\r\nLeft=1\r\n",
    "[Einstellungen]\r\nLeft=\"1\"\r\nTop='2'\r\nHotRegion "
    "Oben=\"3'\r\nSprache=\"\r\nDelete=\"\"\r\n",
    "[Einstellungen]\r\nLeft\r\nTop=\r\n",
    "[Einstellungen]\nLeft=1\nTop=2\n",
    "[Einstellungen]\rLeft=1\rTop=2\r",
    "[Einstellungen]\r\n;Left=5\r\nTop=2\r\n",
    "Left=0\r\n[Einstellungen]\r\nTop=2\r\n",
    "[]\r\nLeft=1\r\n[Einstellungen]\r\nTop=2\r\n",
    "[Einstellungen]\r\nLeft=a=b\r\nHotRegion Oben = 1 \r\nSprache=D\xE4nisch\r\n",
    "[Einstellungen]\r\nLeft=" + std::string(300, 'v') + "\r\n",
    "[Other]\r\nLeft=9\r\n\r\n[Einstellungen]\r\n\r\nTop=2\r\n\r\n[More]\r\nLeft=8\r\n",
    "",
    "\r\n\r\n",
};

const wchar_t* const kKeys[] = {L"Left", L"Top", L"HotRegion Oben", L"Sprache", L"Delete",
                                L"left", L"Neu"};
const wchar_t* const kSections[] = {L"Einstellungen", L"einstellungen", L"Other", L"More"};
} // namespace

TEST(ProfileFormat, ReadsLikeThePlatform) {
    TempFolder folder;
    const fs::path file = folder / "read.ini";
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        WriteBytes(file, kFiles[i]);
        const std::wstring text = FromAnsi(kFiles[i]);
        for (const wchar_t* section : kSections) {
            for (const wchar_t* key : kKeys) {
                EXPECT_EQ(ReadIniValue(text, section, key), PlatformRead(file, section, key))
                    << "file " << i << ", [" << testing::PrintToString(std::wstring(section))
                    << "] " << testing::PrintToString(std::wstring(key));
            }
        }
    }
}

TEST(ProfileFormat, WritesLikeThePlatform) {
    TempFolder folder;
    const fs::path byPlatform = folder / "platform.ini";
    const fs::path byOwnWriter = folder / "own.ini";
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } writes[] = {{L"Left", L"5"}, {L"left", L""}, {L"Neu", L"x y"}, {L"Sprache", L"D\u00E4nisch"}};
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        for (const auto& write : writes) {
            WriteBytes(byPlatform, kFiles[i]);
            WritePrivateProfileStringW(kSettingsSection, write.key, write.value,
                                       byPlatform.c_str());
            WriteBytes(byOwnWriter, ToAnsi(WriteIniValue(FromAnsi(kFiles[i]), kSettingsSection,
                                                         write.key, write.value)));
            const std::wstring ownText = FromAnsi(ReadBytes(byOwnWriter));
            for (const wchar_t* section : kSections) {
                for (const wchar_t* key : kKeys) {
                    const std::wstring expected = PlatformRead(byPlatform, section, key);
                    EXPECT_EQ(PlatformRead(byOwnWriter, section, key), expected)
                        << "file " << i << " after "
                        << testing::PrintToString(std::wstring(write.key)) << ", ["
                        << testing::PrintToString(std::wstring(section)) << "] "
                        << testing::PrintToString(std::wstring(key));
                    EXPECT_EQ(ReadIniValue(ownText, section, key), expected);
                }
            }
        }
    }
}

TEST(ProfileFormat, SettingsModuleUsesTheFileNextToTheProgram) {
    wchar_t module[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    EXPECT_EQ(SettingsFilePath(), fs::path(module).parent_path() / L"ZYR.ini");
    EXPECT_EQ(ProgramFolder(), fs::path(module).parent_path());
}
