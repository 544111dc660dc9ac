// The screen's DPI from the desktop's device context.
#include "controls/Twips.h"

#include <windows.h>

namespace {

constexpr int kNormalDpi = 96;

int ScreenDpi(int index) {
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return kNormalDpi;
    }
    const int dpi = ::GetDeviceCaps(screen, index);
    ::ReleaseDC(nullptr, screen);
    // A zero would later be a divisor in the pixel-to-twip conversion, so the normal DPI replaces
    // it.
    return dpi > 0 ? dpi : kNormalDpi;
}

} // namespace

int ScreenDpiX() {
    // Read once per process; a later change of the DPI is not noticed.
    static const int dpi = ScreenDpi(LOGPIXELSX);
    return dpi;
}

int ScreenDpiY() {
    static const int dpi = ScreenDpi(LOGPIXELSY);
    return dpi;
}
