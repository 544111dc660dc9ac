// The drawn controls' shared font, made once at the screen's DPI.
#include "parts/controls/DrawnStyle.h"

#include "base/Twips.h"
#include "parts/controls/TahomaFont.h"

namespace {

constexpr int kNormalDpi = 96;

} // namespace

HFONT DrawnDefaultFont() {
    // Released into the static: the font lives as long as the process, as the header promises.
    static const HFONT font = [] {
        UniqueHfont made = TahomaFont(8.25, false, FontQuality::ClearType);
        return made ? made.release() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

int ScaledPixels(int pixelsAt96) {
    return ::MulDiv(pixelsAt96, ScreenDpiX(), kNormalDpi);
}
