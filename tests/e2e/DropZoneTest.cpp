// ZYR.exe started normally: the drop zone on the screen with its picture, and a photograph of the
// virtual screen saved to the build folder for checking the look by eye.
#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kMainWindowClass = L"ZYR.frmMain";
constexpr const wchar_t* kPictureClass = L"ZYR.picDropZone";

// The build folder: the one above the folder of this test program.
fs::path BuildFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path().parent_path();
}

// Wine shows the Linux root as drive Z:.
std::wstring UnixPath(const fs::path& path) {
    std::wstring text = path.wstring();
    if (text.size() >= 2 && (text[0] == L'Z' || text[0] == L'z') && text[1] == L':') {
        text.erase(0, 2);
    }
    std::replace(text.begin(), text.end(), L'\\', L'/');
    return text;
}

// Photographs the X screen with ImageMagick's import, a Linux program that Wine's start runs. It
// runs on its own, so the picture is waited for until its size stops growing.
bool PhotographScreen(const fs::path& picture) {
    std::error_code ignored;
    fs::remove(picture, ignored);
    std::wstring command =
        L"start.exe /unix /usr/bin/import -window root \"" + UnixPath(picture) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &process)) {
        return false;
    }
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    std::uintmax_t last = 0;
    for (int round = 0; round < 300; ++round) {
        ::Sleep(100);
        const std::uintmax_t size =
            fs::exists(picture, ignored) ? fs::file_size(picture, ignored) : 0;
        if (size > 0 && size == last) {
            return true;
        }
        last = size;
    }
    return false;
}

TEST(DropZoneStart, ANormalStartShowsTheDropZoneWithItsPicture) {
    const ProgramFolder folder(L"DropZoneStart");
    folder.WriteSettings("Sprache=English\r\nLeft=0\r\nTop=0\r\n");
    RunningProgram program(folder.Program(), L"");
    const HWND window = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(window, nullptr) << "the drop zone did not appear";

    RECT outer{};
    ASSERT_TRUE(::GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left, 58);
    EXPECT_EQ(outer.bottom - outer.top, 58);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_BORDER), WS_POPUP | WS_BORDER);
    EXPECT_EQ(style & WS_DLGFRAME, 0);
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_TRUE(::IsWindowVisible(window));

    // The notification-area icon of a normal start: the shell can change it, so it holds it.
    NOTIFYICONDATAW icon{};
    icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
    icon.hWnd = window;
    icon.uID = 1;
    EXPECT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &icon));

    const HWND picture = ::FindWindowExW(window, nullptr, kPictureClass, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(::IsWindowVisible(picture));
    EXPECT_NE(::GetWindowLongW(picture, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    // A point of the yellow target and one of the dark padlock in its centre.
    ::UpdateWindow(window);
    const HDC screen = ::GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    RECT face{};
    ASSERT_TRUE(::GetWindowRect(picture, &face));
    const COLORREF target = ::GetPixel(screen, face.left + 14, face.top + 14);
    const COLORREF padlock = ::GetPixel(screen, face.left + 28, face.top + 32);
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(GetRValue(target), 200) << std::hex << target;
    EXPECT_GT(GetGValue(target), 180) << std::hex << target;
    EXPECT_LT(GetBValue(target), 150) << std::hex << target;
    EXPECT_LT(GetRValue(padlock) + GetGValue(padlock) + GetBValue(padlock), 300)
        << std::hex << padlock;

    const fs::path shot = BuildFolder() / L"dropzone-screen.png";
    EXPECT_TRUE(PhotographScreen(shot)) << "no picture of the screen at " << shot.string();

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
