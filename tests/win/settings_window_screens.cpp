// Not a test: shows the settings window with English texts and saves both of its layers from the
// screen as BMP files, for checking the look by eye: settings_window_screens.exe OUTPUT_FOLDER
#include "ScreenPicture.h"

#include "base/FormRegistry.h"
#include "base/WinHandles.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "windows/settings/frmSettings.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>

namespace {

// The window as the screen shows it, caption and menu included.
bool SaveWindow(HWND window, const std::filesystem::path& path) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const WindowDc screen(nullptr);
    return SaveAsBmp(screen.Get(), rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, path);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: settings_window_screens OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    if (LoadLanguage(State().texts, ProgramFolder() / L"English.lng") != 0) {
        std::fputs("English.lng missing beside the program\n", stderr);
        return 1;
    }
    WriteSetting(L"Transparenz", L"255");
    frmSettings& settings = Forms().Get<frmSettings>();
    settings.SetTexts();
    // After the load: loading the drop zone reads the edges from the settings file.
    State().hotRegionEdges = HotRegionEdges{L"1", L"0", L"0", L"1"};
    ShowHotRegionStatus();
    settings.Show();
    Pump(50);
    bool saved = SaveWindow(settings.Hwnd(), folder / L"settings-options.bmp");
    ::SendMessageW(settings.cmdHotRegionSet().Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(settings.cmdHotRegionSet().Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump(50);
    saved = SaveWindow(settings.Hwnd(), folder / L"settings-editor.bmp") && saved;
    return saved ? 0 : 1;
}
