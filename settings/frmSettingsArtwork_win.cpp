// Drawing the settings window's pictures with plain GDI shapes.
#include "settings/frmSettingsArtwork.h"

#include "app/WinHandles.h"
#include "controls/DrawnGdi.h"
#include "controls/DrawnStyle.h"
#include "controls/Twips.h"

namespace {

using UniqueHpen = UniqueHandle<GdiObjectTraits<HPEN>>;

constexpr COLORREF kBandBottom = RGB(210, 229, 252);
constexpr COLORREF kLockBody = RGB(80, 153, 233);
constexpr COLORREF kLockEdge = RGB(32, 103, 208);
constexpr COLORREF kBezel = RGB(226, 230, 237);
constexpr COLORREF kBezelEdge = RGB(150, 160, 176);
constexpr COLORREF kScreen = RGB(236, 244, 255);

RECT TwipsRect(int left, int top, int right, int bottom) {
    return RECT{TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(right),
                TwipsToPixelsY(bottom)};
}

void RoundShape(HDC dc, const RECT& area, COLORREF fill, COLORREF edge, int corner, int penWidth) {
    const UniqueHbrush brush(::CreateSolidBrush(fill));
    const UniqueHpen pen(::CreatePen(PS_SOLID, penWidth, edge));
    if (!brush || !pen) {
        return;
    }
    const SelectGuard selectedBrush(dc, brush.get());
    const SelectGuard selectedPen(dc, pen.get());
    ::RoundRect(dc, area.left, area.top, area.right, area.bottom, corner, corner);
}

void DrawPadlock(HDC dc, int left, int top) {
    const UniqueHpen shackle(::CreatePen(PS_SOLID, TwipsToPixelsX(45), kLockEdge));
    if (shackle) {
        const SelectGuard selectedPen(dc, shackle.get());
        const SelectGuard selectedBrush(dc, ::GetStockObject(NULL_BRUSH));
        const RECT ring = TwipsRect(left + 60, top, left + 240, top + 210);
        ::Arc(dc, ring.left, ring.top, ring.right, ring.bottom, ring.right, ring.top + 30,
              ring.left, ring.top + 30);
        const int middle = (ring.top + ring.bottom) / 2;
        ::MoveToEx(dc, ring.left, middle, nullptr);
        ::LineTo(dc, ring.left, TwipsToPixelsY(top + 150));
        ::MoveToEx(dc, ring.right - 1, middle, nullptr);
        ::LineTo(dc, ring.right - 1, TwipsToPixelsY(top + 150));
    }
    RoundShape(dc, TwipsRect(left, top + 135, left + 300, top + 345), kLockBody, kLockEdge, 5, 1);
    RoundShape(dc, TwipsRect(left + 128, top + 195, left + 173, top + 285), kLockEdge, kLockEdge, 2,
               1);
}

} // namespace

void DrawOptionsPicture(HDC dc, const RECT& client, int optionsBottomTwips) {
    const RECT band{client.left, TwipsToPixelsY(optionsBottomTwips), client.right, client.bottom};
    VerticalGradient(dc, band, kDrawnWhite, kBandBottom);
    DrawPadlock(dc, 420, optionsBottomTwips + 150);
}

void DrawMonitorPicture(HDC dc, const RECT& edgeLines) {
    const int middle = (edgeLines.left + edgeLines.right) / 2;
    RoundShape(
        dc, TwipsRect(middle - 150, edgeLines.bottom + 150, middle + 150, edgeLines.bottom + 420),
        kBezel, kBezelEdge, 0, 1);
    RoundShape(
        dc, TwipsRect(middle - 520, edgeLines.bottom + 400, middle + 520, edgeLines.bottom + 500),
        kBezel, kBezelEdge, 6, 1);
    RoundShape(dc,
               TwipsRect(edgeLines.left - 150, edgeLines.top - 150, edgeLines.right + 150,
                         edgeLines.bottom + 150),
               kBezel, kBezelEdge, 14, 1);
    RoundShape(dc, TwipsRect(edgeLines.left, edgeLines.top, edgeLines.right, edgeLines.bottom),
               kScreen, kScreen, 0, 1);
}
