// Not a test: shows the settings window with English texts and saves both of its layers from the
// screen as BMP files, for checking the look by eye: settings_window_screens.exe OUTPUT_FOLDER
#include "app/AppState.h"
#include "controls/FormRegistry.h"
#include "i18n/modSprache.h"
#include "settings/frmSettings.h"
#include "settings/modINI.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>

namespace {

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(20);
    }
}

// The window as the screen shows it, caption and menu included.
bool SaveWindow(HWND window, const std::filesystem::path& path) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const DWORD imageSize = static_cast<DWORD>((width * 3 + 3) & ~3) * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    bool saved = false;
    if (FILE* out = _wfopen(path.c_str(), L"wb")) {
        saved = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                std::fwrite(bits, imageSize, 1, out) == 1;
        std::fclose(out);
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return saved;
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
