// Shows every drawn control in a few states and saves the window's client area as a BMP, so the
// look can be checked by eye at any DPI: ControlsGallery.exe OUTPUT.bmp
#include "ControlHost.h"
#include "ScreenPicture.h"

#include "base/Twips.h"
#include "base/WinHandles.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/PictureButton.h"
#include "parts/controls/XP_ProgressBar.h"
#include "parts/controls/ucProgressBar.h"
#include "parts/controls/ucStatusBar.h"

#include <cstdio>
#include <vector>

namespace {

// Sets up drawn controls in chosen states on one host window and writes the window's client area
// to the path given as the argument. The bitmaps made here go to the picture button; wmain creates
// and fills the controls, pumps messages and then calls SaveClient, which passes the window's own
// device context to SaveAsBmp. The exit code is 0 when the picture was saved, 1 when there was no
// window or saving failed, and 2 when the path is absent. The two bitmaps stay wmain's to delete,
// which it does after destroying the host.
HBITMAP Picture(int size, COLORREF color) {
    const WindowDc screen(nullptr);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen.Get(), size, size);
    const UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    if (dc) {
        const SelectGuard selected(dc.get(), bitmap);
        VerticalGradient(dc.get(), RECT{0, 0, size, size},
                         MixColors(color, RGB(255, 255, 255), 0.5), color);
    }
    return bitmap;
}

bool SaveClient(HWND window, const wchar_t* path) {
    RECT client{};
    ::GetClientRect(window, &client);
    const WindowDc source(window);
    return SaveAsBmp(source.Get(), 0, 0, client.right, client.bottom, path);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: ControlsGallery OUTPUT.bmp\n", stderr);
        return 2;
    }
    // A twip is 1/1440 inch, so at 96 DPI 15 twips make a pixel and the client is 440 by 280
    // pixels.
    const HWND host = CreateControlHost(20, 20, TwipsToPixelsX(6600), TwipsToPixelsY(4200));
    if (host == nullptr) {
        std::fputs("no window (is there a display?)\n", stderr);
        return 1;
    }
    CandyButton ok;
    ok.Create(host, 1, Place{240, 240, 1455, 390});
    ok.SetCaption(L"Encrypt");
    CandyButton hot;
    hot.Create(host, 2, Place{1860, 240, 1455, 390});
    hot.SetCaption(L"Confirm");
    hot.SetColors(kCandyHotRegion);
    CandyButton off;
    off.Create(host, 3, Place{3480, 240, 1455, 390});
    off.SetCaption(L"Disabled");
    off.SetEnabled(false);
    // The Enter press sent below has no release after it, so the button still shows its pressed
    // face when the picture is saved.
    CandyButton pressed;
    pressed.Create(host, 4, Place{5100, 240, 1260, 390});
    pressed.SetCaption(L"Pressed");
    ::SendMessageW(pressed.Hwnd(), WM_KEYDOWN, VK_RETURN, 0);

    // The same 480 twips as the button's sides below, 32 pixels at 96 DPI, so the pictures match
    // its size.
    const int pictureSize = TwipsToPixelsX(480);
    const HBITMAP rest = Picture(pictureSize, RGB(80, 153, 233));
    const HBITMAP hover = Picture(pictureSize, RGB(144, 192, 255));
    PictureButton picture;
    picture.Create(host, 5, Place{240, 840, 480, 480});
    // The hover picture also serves as the pressed one, the third argument.
    picture.SetPictures(rest, hover, hover);
    picture.SetTooltip(L"Keyboard");

    XP_ProgressBar quality;
    quality.Create(host, 6, Place{960, 840, 5400, 255});
    quality.SetColor(RGB(0, 192, 0));
    quality.SetShowText(true);
    quality.SetValue(63);
    XP_ProgressBar length;
    length.Create(host, 7, Place{960, 1200, 5400, 195});
    length.SetColor(RGB(128, 128, 128));
    length.SetScrolling(4);
    length.SetMax(32);
    // 16 of 32 fills half the bar.
    length.SetValue(16);
    XP_ProgressBar run;
    run.Create(host, 8, Place{240, 1560, 6120, 300});
    run.SetColor(RGB(255, 0, 0));
    run.SetValue(80);

    // The limits come before the value, because the slider refuses a value outside its range; 180
    // lies within 40..255.
    ucProgressBar slider;
    slider.Create(host, 9, Place{240, 2100, 6120, 300});
    (void)slider.SetMax(255);
    (void)slider.SetMin(40);
    (void)slider.SetValue(180);

    ucStatusBar status;
    status.Create(host, 10, Place{0, 0, 0, 330});
    status.AddPanel(L"Ready", PanelAlignment::Left, false, false, 80);
    status.AddPanel(L"C:\\Documents\\A rather long folder name\\Quarterly report of the year.txt",
                    PanelAlignment::Left, true, false);
    // Panels are numbered from 1 in the order they are added, so the icon set below goes to the
    // panel reading Ready.
    status.AddPanel(L"2 files", PanelAlignment::Centre, false, false, 60);
    (void)status.PanelIcon(1, ::LoadIconW(nullptr, IDI_INFORMATION));

    ::SetCursorPos(0, 0);
    Pump(40);
    // The copy shows the window as it is at this moment, so it comes after the pumping and before
    // the window is destroyed.
    const bool saved = SaveClient(host, argv[1]);
    ::DestroyWindow(host);
    ::DeleteObject(rest);
    ::DeleteObject(hover);
    return saved ? 0 : 1;
}
