// The about window's button pictures, drawn with GDI into screen-compatible bitmaps.
#include "windows/about/frmInfoArtwork.h"

#include "parts/controls/DrawnGdi.h"
#include "parts/controls/TahomaFont.h"

#include <windows.h>

namespace {

// The colour of the face: lighter under the mouse, darker while pressed.
COLORREF Shade(COLORREF color, InfoFace face) {
    switch (face) {
    case InfoFace::Hover:
        return MixColors(color, RGB(255, 255, 255), 0.25);
    case InfoFace::Down:
        return MixColors(color, RGB(0, 0, 0), 0.25);
    case InfoFace::Rest:
        break;
    }
    return color;
}

void Polygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF edge, int width) {
    UniqueHbrush brush(::CreateSolidBrush(fill));
    UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, width, edge));
    const SelectGuard selectBrush(dc, brush.get());
    const SelectGuard selectPen(dc, pen.get());
    ::Polygon(dc, points, count);
}

void Ellipse(HDC dc, const RECT& box, COLORREF fill, COLORREF edge, int width) {
    UniqueHbrush brush(::CreateSolidBrush(fill));
    UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, width, edge));
    const SelectGuard selectBrush(dc, brush.get());
    const SelectGuard selectPen(dc, pen.get());
    ::Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

void Lines(HDC dc, const POINT* points, int count, COLORREF color, int width) {
    UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, width, color));
    const SelectGuard selectPen(dc, pen.get());
    ::Polyline(dc, points, count);
}

void DrawLiveUpdate(HDC dc, int s, InfoFace face) {
    const COLORREF globe = Shade(RGB(40, 120, 220), face);
    Ellipse(dc, RECT{1, 1, s - 1, s - 1}, globe, Shade(RGB(20, 70, 150), face), 1);
    // Meridian and equator of the globe, faint.
    const COLORREF grid = MixColors(globe, RGB(255, 255, 255), 0.35);
    {
        UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, 1, grid));
        const SelectGuard selectPen(dc, pen.get());
        const SelectGuard hollow(dc, ::GetStockObject(HOLLOW_BRUSH));
        ::Ellipse(dc, s * 3 / 10, 2, s * 7 / 10, s - 2);
        const POINT equator[] = {{2, s / 2}, {s - 2, s / 2}};
        ::Polyline(dc, equator, 2);
    }
    // A white arrow pointing down.
    const POINT arrow[] = {{s * 2 / 5, s / 5},     {s * 3 / 5, s / 5}, {s * 3 / 5, s / 2},
                           {s * 4 / 5 - 1, s / 2}, {s / 2, s * 4 / 5}, {s / 5 + 1, s / 2},
                           {s * 2 / 5, s / 2}};
    Polygon(dc, arrow, 7, RGB(255, 255, 255), Shade(RGB(20, 70, 150), face), 1);
}

void DrawSocialPage(HDC dc, int s, InfoFace face) {
    const COLORREF blue = Shade(RGB(59, 89, 152), face);
    {
        UniqueHbrush brush(::CreateSolidBrush(blue));
        UniqueHandle<GdiObjectTraits<HPEN>> pen(::CreatePen(PS_SOLID, 1, blue));
        const SelectGuard selectBrush(dc, brush.get());
        const SelectGuard selectPen(dc, pen.get());
        ::RoundRect(dc, 1, 1, s - 1, s - 1, s / 4, s / 4);
    }
    const UniqueHfont font =
        TahomaFont(static_cast<double>(s) * 0.62, true, FontQuality::ClearType);
    const SelectGuard selectFont(dc, font.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    RECT box{s / 5, s / 8, s - 2, s};
    ::DrawTextW(dc, L"f", 1, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawEmail(HDC dc, int s, InfoFace face) {
    const COLORREF paper = Shade(RGB(255, 250, 230), face);
    const COLORREF edge = Shade(RGB(150, 120, 60), face);
    const int top = s / 5;
    const int bottom = s - s / 5;
    const POINT body[] = {{1, top}, {s - 2, top}, {s - 2, bottom}, {1, bottom}};
    Polygon(dc, body, 4, paper, edge, 1);
    const POINT flap[] = {{1, top}, {s / 2, top + (bottom - top) * 3 / 5}, {s - 2, top}};
    Lines(dc, flap, 3, edge, 1);
    const POINT left[] = {{1, bottom}, {s * 2 / 5, top + (bottom - top) * 2 / 5}};
    const POINT right[] = {{s - 2, bottom}, {s * 3 / 5, top + (bottom - top) * 2 / 5}};
    Lines(dc, left, 2, edge, 1);
    Lines(dc, right, 2, edge, 1);
}

} // namespace

UniqueHbitmap DrawInfoPicture(InfoPicture picture, InfoFace face, int size) {
    UniqueHbitmap bitmap;
    UniqueMemoryDc memory;
    {
        const WindowDc screen(nullptr);
        bitmap.reset(::CreateCompatibleBitmap(screen.Get(), size, size));
        memory.reset(::CreateCompatibleDC(screen.Get()));
    }
    if (!bitmap || !memory) {
        return bitmap;
    }
    const HDC dc = memory.get();
    const SelectGuard select(dc, bitmap.get());
    FillSolid(dc, RECT{0, 0, size, size}, ::GetSysColor(COLOR_BTNFACE));
    switch (picture) {
    case InfoPicture::LiveUpdate:
        DrawLiveUpdate(dc, size, face);
        break;
    case InfoPicture::SocialPage:
        DrawSocialPage(dc, size, face);
        break;
    case InfoPicture::Email:
        DrawEmail(dc, size, face);
        break;
    }
    return bitmap;
}
