// ZYR.exe started without paths: the drop zone's window, the previous-instance rule, and the
// position written when the window closes.
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the start without paths through the window the program shows and the ini file it leaves.
// The first test feeds it unusable positions, measures where the window lands, closes it and
// compares the saved position with the measured one. The second keeps one instance running while
// others start beside it, one without paths and one with.
constexpr const wchar_t* kMainWindowClass = L"ZYR.frmMain";

// A missing key and an empty value both give an empty string. Narrowing character by character is
// enough for the digits and minus sign of a position.
std::string SettingOf(const fs::path& ini, const wchar_t* key) {
    wchar_t value[256] = {};
    ::GetPrivateProfileStringW(L"Einstellungen", key, L"", value, 256, ini.c_str());
    std::wstring wide(value);
    return std::string(wide.begin(), wide.end());
}

TEST(NormalStart, JunkPositionCentresTheWindowAndCloseWritesThePosition) {
    const ProgramFolder folder(L"NormalStartJunkPosition");
    // Left is not a number and Top is empty, two different ways of having no usable position.
    folder.WriteSettings("Sprache=English\r\nLeft=abc\r\nTop=\r\n");
    RunningProgram program(folder.Program(), L"");
    const HWND window = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(window, nullptr) << "the drop zone did not appear";

    RECT rect{};
    ASSERT_TRUE(::GetWindowRect(window, &rect));
    RECT desktop{};
    ASSERT_TRUE(::GetWindowRect(::GetDesktopWindow(), &desktop));
    // On a desktop 1920 pixels wide, a window of 200 is expected at (1920 - 200) / 2 = 860, give
    // or take one pixel.
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Centred to the pixel, allowing for the rounding of the twips conversion.
    EXPECT_LE(std::abs(rect.left - (desktop.right - width) / 2), 1);
    EXPECT_LE(std::abs(rect.top - (desktop.bottom - height) / 2), 1);
    EXPECT_TRUE((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    EXPECT_FALSE((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
    const fs::path ini = folder.AppFolder() / L"ZYR.ini";
    // Positions are stored in twips, 15 to the pixel at 96 dpi: a left edge at 860 is written as
    // 12900. The rectangle was taken before the close, so the window must not have moved since.
    EXPECT_EQ(SettingOf(ini, L"Left"), std::to_string(rect.left * 15));
    EXPECT_EQ(SettingOf(ini, L"Top"), std::to_string(rect.top * 15));
}

TEST(NormalStart, SecondInstanceWithoutPathsEndsSilentlyButOneWithPathsRuns) {
    const ProgramFolder folder(L"NormalStartSecondInstance");
    folder.WriteSettings("Sprache=English\r\n");
    // An empty file makes the run end in a message, which proves that the instance given a path
    // did its work instead of leaving silently.
    const fs::path empty = folder.MakeFile(L"empty.txt", "");
    RunningProgram first(folder.Program(), L"");
    // The first instance has to be up before the second starts, or there would be no previous
    // instance to find.
    const HWND window = first.WaitForWindow(kMainWindowClass);
    ASSERT_NE(window, nullptr);

    const ProgramOutcome second = RunProgram(folder.Program(), L"");
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_TRUE(second.messages.empty());

    const ProgramOutcome withPath = RunProgram(folder.Program(), Quoted(empty));
    ASSERT_EQ(withPath.messages.size(), 1u);
    EXPECT_EQ(withPath.messages[0].text,
              empty.wstring() + L"\r\n\r\n" + folder.English().Text(608));

    EXPECT_TRUE(::IsWindow(window)) << "the first instance must keep running";
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(first.WaitForEnd(exitCode));
}

} // namespace
