// Not a test: starts the program with English texts on a backdrop that stands for the desktop and
// saves each of its windows from the screen as a BMP file, for the pictures of the documentation
// (tools/screenshots.sh): program_screens.exe OUTPUT_FOLDER
// A window is added as one more entry of the table in wmain.
#include "ScreenPicture.h"
#include "SentInput.h"

#include "base/FormRegistry.h"
#include "base/WinHandles.h"
#include "core/i18n/Entries.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/SubMain.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"
#include "windows/settings/frmSettings.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 40; // of desktop around the drop zone

fs::path g_folder;
bool g_allSaved = true;

bool SaveScreenRect(const RECT& rect, const std::wstring& name) {
    const WindowDc screen(nullptr);
    const bool saved = SaveAsBmp(screen.Get(), rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, g_folder / (name + L".bmp"));
    if (!saved) {
        std::fprintf(stderr, "could not save %ls\n", name.c_str());
    }
    g_allSaved = g_allSaved && saved;
    return saved;
}

// The window as the screen shows it, caption and menu included.
void SaveWindow(HWND window, const std::wstring& name) {
    Pump(25);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    SaveScreenRect(rect, name);
}

RECT Around(HWND window, int margin) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::InflateRect(&rect, margin, margin);
    return rect;
}

// A desktop-blue backdrop over the whole screen, behind every window of the program.
LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT client{};
        ::GetClientRect(window, &client);
        const auto dc = reinterpret_cast<HDC>(wParam);
        for (int y = 0; y < client.bottom; y += 4) {
            const int shade = 96 - 40 * y / (client.bottom > 0 ? client.bottom : 1);
            const UniqueHbrush band(::CreateSolidBrush(RGB(16, shade, 128 + shade / 2)));
            const RECT row{0, y, client.right, y + 4};
            ::FillRect(dc, &row, band.get());
        }
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeBackdrop() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &BackdropProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ScreensBackdrop";
    ::RegisterClassExW(&windowClass);
    const HWND backdrop = ::CreateWindowExW(
        WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"ScreensBackdrop", L"", WS_POPUP | WS_VISIBLE, 0, 0,
        ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowPos(backdrop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return backdrop;
}

// The context menu is photographed from inside its own loop: the highlight moves down to the
// second entry, then the drop zone and the open menu are saved together and the menu closes.
int g_menuTicks = 0;

void PressKey(WORD key) {
    INPUT input[2]{};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void CALLBACK MenuTick(HWND, UINT, UINT_PTR timer, DWORD) {
    ++g_menuTicks;
    if (g_menuTicks <= 2) {
        PressKey(VK_DOWN);
        return;
    }
    const HWND menu = ::FindWindowW(L"#32768", nullptr);
    if (menu == nullptr && g_menuTicks < 20) {
        return;
    }
    ::KillTimer(nullptr, timer);
    if (menu == nullptr) {
        std::fputs("the context menu did not open\n", stderr);
        g_allSaved = false;
    } else {
        RECT shown = Around(Forms().Get<frmMain>().Hwnd(), kMargin);
        RECT menuRect = Around(menu, kMargin / 2);
        ::UnionRect(&shown, &shown, &menuRect);
        SaveScreenRect(shown, L"context-menu");
    }
    // Ending at once, from inside the menu's loop: a regular exit would write the window position
    // into the settings, and the menu would have to be closed first.
    ::ExitProcess(g_allSaved ? 0 : 1);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    std::fputs("the context menu was not photographed in time\n", stderr);
    ::ExitProcess(1);
}

void SaveContextMenu(frmMain& main) {
    const HWND picture = main.DropZonePicture().Hwnd();
    RECT place{};
    ::GetWindowRect(picture, &place);
    ::SetCursorPos(place.left + 10, place.top + 10);
    ::SetTimer(nullptr, 0, 300, &MenuTick);
    ::SetTimer(nullptr, 0, 30000, &GiveUp);
    ::PostMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    ::PostMessageW(picture, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

struct Screen {
    const wchar_t* name;
    std::function<void(const std::wstring& name)> show; // shows, saves and hides again
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: program_screens OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    g_folder = argv[1];
    {
        std::ofstream settings(ProgramFolder() / L"ZYR.ini", std::ios::binary | std::ios::trunc);
        settings << "[Einstellungen]\r\nSprache=English\r\nTransparenz=255\r\n";
    }
    MakeBackdrop();
    SubMain(L"");
    frmMain& main = Forms().Get<frmMain>();
    if (!main.IsLoaded()) {
        std::fputs("the program did not start\n", stderr);
        return 1;
    }
    main.Move(1440 * 2, 1440);
    const std::vector<Screen> screens{
        {L"dropzone",
         [&](const std::wstring& name) {
             main.Show();
             Pump(25);
             SaveScreenRect(Around(main.Hwnd(), kMargin), name);
         }},
        {L"key-encrypt",
         [](const std::wstring& name) {
             frmKey& key = Forms().Get<frmKey>();
             key.Show();
             SaveWindow(key.Hwnd(), name + L"-empty");
             Type(key.txtKey(0).Hwnd(), L"Correct horse 42 battery!");
             Type(key.txtKey(1).Hwnd(), L"Correct horse 42 battery!");
             SaveWindow(key.Hwnd(), name + L"-rated");
             key.Hide();
         }},
        {L"key-decrypt",
         [](const std::wstring& name) {
             frmKeyDirect& key = Forms().Get<frmKeyDirect>();
             key.Show();
             SaveWindow(key.Hwnd(), name + L"-empty");
             Type(key.txtKeyDirect().Hwnd(), L"Correct horse 42 battery!");
             SaveWindow(key.Hwnd(), name + L"-typed");
             key.Hide();
         }},
        {L"progress",
         [](const std::wstring& name) {
             frmProgress& progress = Forms().Get<frmProgress>();
             progress.SetCaption(Text(kEntryEncrypting)); // as a run sets it
             progress.Show();
             progress.ShowFile(L"Quarterly report 2026.docx");
             SetProgress(42);
             SaveWindow(progress.Hwnd(), name);
             progress.Hide();
         }},
        {L"settings",
         [](const std::wstring& name) {
             frmSettings& settings = Forms().Get<frmSettings>();
             settings.Show();
             SaveWindow(settings.Hwnd(), name);
             Click(settings.cmdHotRegionSet().Hwnd());
             SaveWindow(settings.Hwnd(), name + L"-hot-region");
             Click(settings.cmdHotRegionOK().Hwnd());
             settings.Hide();
         }},
        {L"favourites",
         [](const std::wstring& name) {
             frmFavoriten& favourites = Forms().Get<frmFavoriten>();
             for (const wchar_t* entry : {L"C:\\Users\\Anna\\Documents\\Tax return 2026.xlsx",
                                          L"C:\\Users\\Anna\\Documents\\Contracts\\Lease.pdf.zyr",
                                          L"D:\\Photos\\Passport.jpg"}) {
                 favourites.AddEntry(entry);
             }
             favourites.Show();
             SaveWindow(favourites.Hwnd(), name);
             favourites.Hide();
         }},
        {L"about",
         [&](const std::wstring& name) {
             main.showAbout(main.Hwnd()); // as the menu's entry does: the ticker under way
             Pump(50);
             frmInfo& info = Forms().Get<frmInfo>();
             SaveWindow(info.Hwnd(), name);
             info.Unload();
         }},
        {L"language-chooser",
         [](const std::wstring& name) {
             frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
             chooser.Show();
             SaveWindow(chooser.Hwnd(), name);
             chooser.Hide();
         }},
    };
    // The drop zone stays in front of the dialogs otherwise; the menu shows it again.
    for (const Screen& screen : screens) {
        if (std::wstring(screen.name) != L"dropzone") {
            main.Hide();
        }
        screen.show(screen.name);
    }
    main.Show();
    Pump(25);
    SaveContextMenu(main); // ends the program
    return 1;
}
