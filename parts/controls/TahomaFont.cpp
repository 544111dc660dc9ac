// Making a Tahoma font at the screen's DPI.
#include "parts/controls/TahomaFont.h"

#include "base/Twips.h"

constexpr double kPointsPerInch = 72.0;

UniqueHfont TahomaFont(double points, bool bold, FontQuality quality) {
    LOGFONTW face{};
    // Negative: the size names the character height, not the cell's.
    face.lfHeight = -static_cast<LONG>(points * ScreenDpiY() / kPointsPerInch + 0.5);
    face.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfQuality = static_cast<BYTE>(quality);
    ::lstrcpynW(face.lfFaceName, L"Tahoma", LF_FACESIZE);
    return UniqueHfont(::CreateFontIndirectW(&face));
}
