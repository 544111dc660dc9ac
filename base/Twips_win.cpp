// The screen's DPI from the desktop's device context.
#include "base/Twips.h"

#include "base/WinHandles.h"

#include <windows.h>

namespace {

constexpr int kNormalDpi = 96;

int ScreenDpi(int index) {
    const WindowDc screen(nullptr);
    if (screen.Get() == nullptr) {
        return kNormalDpi;
    }
    const int dpi = ::GetDeviceCaps(screen.Get(), index);
    return dpi > 0 ? dpi : kNormalDpi;
}

} // namespace

int ScreenDpiX() {
    static const int dpi = ScreenDpi(LOGPIXELSX);
    return dpi;
}

int ScreenDpiY() {
    static const int dpi = ScreenDpi(LOGPIXELSY);
    return dpi;
}
