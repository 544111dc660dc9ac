// The drawn controls' shared font, made once at the screen's DPI.
#include "controls/DrawnStyle.h"

#include "controls/Twips.h"

#include <cmath>

namespace {

constexpr int kNormalDpi = 96;
// 8.25 points in hundredths.
constexpr int kFontHundredthsOfPoint = 825;

} // namespace

// The font is made on the first call and never deleted; every caller shares this one handle, so
// none may delete it.
HFONT DrawnDefaultFont() {
    static const HFONT font = [] {
        LOGFONTW face{};
        // A negative height asks for the character height without internal leading: at 96 DPI, 825
        // * 96 / 7200 gives 11 pixels.
        face.lfHeight = -::MulDiv(kFontHundredthsOfPoint, ScreenDpiY(), 7200);
        face.lfWeight = FW_NORMAL;
        face.lfCharSet = DEFAULT_CHARSET;
        face.lfQuality = CLEARTYPE_QUALITY;
        ::lstrcpynW(face.lfFaceName, L"Tahoma", LF_FACESIZE);
        const HFONT made = ::CreateFontIndirectW(&face);
        return made != nullptr ? made : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

int ScaledPixels(int pixelsAt96) {
    return ::MulDiv(pixelsAt96, ScreenDpiX(), kNormalDpi);
}
