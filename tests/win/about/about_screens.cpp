// Not a test: shows the about window with English texts, lets its ticker run a little and saves the
// window from the screen as a BMP file, for checking the look by eye:
// about_screens.exe OUTPUT_FOLDER
#include "tests/win/ScreenPicture.h"

#include "base/FormRegistry.h"
#include "base/WinHandles.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ApplyTexts.h"
#include "program/ConnectWindows.h"
#include "windows/about/frmInfo.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: about_screens OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    if (LoadLanguage(State().texts, ProgramFolder() / L"English.lng") != 0) {
        std::fputs("English.lng missing beside the program\n", stderr);
        return 1;
    }
    ConnectWindows();
    ApplyTexts();
    frmInfo& about = Forms().Get<frmInfo>();
    about.Show();
    about.EnableTicker(true);
    // Long enough for the credits to scroll in past their leading blanks.
    Pump(200);
    RECT rect{};
    ::GetWindowRect(about.Hwnd(), &rect);
    const WindowDc screen(nullptr);
    const bool saved = SaveAsBmp(screen.Get(), rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, folder / L"about.bmp");
    return saved ? 0 : 1;
}
