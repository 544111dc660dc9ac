// Drawing a line given in twips on a device context in pixels.
#include "parts/controls/Line.h"

#include "base/Twips.h"
#include "base/WinHandles.h"
#include "parts/controls/DrawnGdi.h"

void DrawLine(HDC dc, const Line& line) {
    const UniqueHandle<GdiObjectTraits<HPEN>> pen(
        ::CreatePen(PS_SOLID, line.widthPixels, line.color));
    if (!pen) {
        return;
    }
    const SelectGuard selected(dc, pen.get());
    ::MoveToEx(dc, TwipsToPixelsX(line.from.x), TwipsToPixelsY(line.from.y), nullptr);
    ::LineTo(dc, TwipsToPixelsX(line.to.x), TwipsToPixelsY(line.to.y));
}
