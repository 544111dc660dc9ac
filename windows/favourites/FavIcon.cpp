// 16 x 16 pictures drawn with GDI into a colour bitmap, fully opaque (an all-zero mask).
#include "windows/favourites/FavIcon.h"

#include <windows.h>

#include <array>

namespace {

constexpr int kSize = 16;

void Fill(HDC dc, RECT box, COLORREF colour) {
    const UniqueHbrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &box, brush.get());
}

// A drive: a grey case with a dark edge and a green light.
void DrawDrive(HDC dc) {
    Fill(dc, RECT{1, 5, 15, 12}, RGB(64, 64, 64));
    Fill(dc, RECT{2, 6, 14, 11}, RGB(192, 192, 192));
    Fill(dc, RECT{11, 8, 13, 10}, RGB(0, 176, 0));
}

// A yellow folder with a blue arrow pointing up out of it.
void DrawFolderUp(HDC dc) {
    Fill(dc, RECT{1, 5, 7, 7}, RGB(176, 128, 0));
    Fill(dc, RECT{1, 6, 15, 15}, RGB(176, 128, 0));
    Fill(dc, RECT{2, 7, 14, 14}, RGB(255, 208, 64));
    const UniqueHbrush brush(::CreateSolidBrush(RGB(0, 64, 192)));
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush.get());
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    const std::array<POINT, 7> arrow{{{8, 0}, {13, 5}, {10, 5}, {10, 12}, {6, 12}, {6, 5}, {3, 5}}};
    ::Polygon(dc, arrow.data(), static_cast<int>(arrow.size()));
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
}

} // namespace

UniqueHicon DrawFavIcon(int index) {
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return {};
    }
    UniqueHbitmap colour(::CreateCompatibleBitmap(screen, kSize, kSize));
    const UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    if (!colour || !dc) {
        return {};
    }
    const HGDIOBJ old = ::SelectObject(dc.get(), colour.get());
    // The ground is the menu colour, so the picture sits on the status bar without a box.
    Fill(dc.get(), RECT{0, 0, kSize, kSize}, ::GetSysColor(COLOR_BTNFACE));
    if (index == 0) {
        DrawDrive(dc.get());
    } else {
        DrawFolderUp(dc.get());
    }
    ::SelectObject(dc.get(), old);

    const std::array<WORD, kSize> zeros{};
    const UniqueHbitmap mask(::CreateBitmap(kSize, kSize, 1, 1, zeros.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    return UniqueHicon(::CreateIconIndirect(&info));
}
