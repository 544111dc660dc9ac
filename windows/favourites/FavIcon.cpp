// Pictures drawn with GDI at the status bar's icon size, with a mask that leaves their ground
// clear: the status bar's gradient shows around them, not a box of another colour.
#include "windows/favourites/FavIcon.h"

#include "parts/controls/DrawnStyle.h"

#include <windows.h>

#include <array>

namespace {

// The drawings are made on a grid of 16; every length grows with the screen's icon size.
constexpr int kGrid = 16;

class Painter {
  public:
    // With maskOnly every shape is black, for the mask's opaque part.
    Painter(HDC dc, int size, bool maskOnly) : m_dc(dc), m_size(size), m_maskOnly(maskOnly) {}

    void Box(RECT grid, COLORREF colour) const {
        const RECT box{At(grid.left), At(grid.top), At(grid.right), At(grid.bottom)};
        const UniqueHbrush brush(::CreateSolidBrush(Colour(colour)));
        ::FillRect(m_dc, &box, brush.get());
    }

    template <std::size_t N> void Shape(const std::array<POINT, N>& grid, COLORREF colour) const {
        std::array<POINT, N> points{};
        for (std::size_t i = 0; i < N; ++i) {
            points[i] = POINT{At(grid[i].x), At(grid[i].y)};
        }
        const UniqueHbrush brush(::CreateSolidBrush(Colour(colour)));
        const HGDIOBJ oldBrush = ::SelectObject(m_dc, brush.get());
        const HGDIOBJ oldPen = ::SelectObject(m_dc, ::GetStockObject(NULL_PEN));
        ::Polygon(m_dc, points.data(), static_cast<int>(N));
        ::SelectObject(m_dc, oldPen);
        ::SelectObject(m_dc, oldBrush);
    }

  private:
    int At(LONG grid) const { return ::MulDiv(static_cast<int>(grid), m_size, kGrid); }
    COLORREF Colour(COLORREF colour) const { return m_maskOnly ? RGB(0, 0, 0) : colour; }

    HDC m_dc;
    int m_size;
    bool m_maskOnly;
};

// A drive: a grey case with a dark edge and a green light.
void DrawDrive(const Painter& paint) {
    paint.Box(RECT{1, 5, 15, 12}, RGB(64, 64, 64));
    paint.Box(RECT{2, 6, 14, 11}, RGB(192, 192, 192));
    paint.Box(RECT{11, 8, 13, 10}, RGB(0, 176, 0));
}

// A yellow folder with a blue arrow pointing up out of it.
void DrawFolderUp(const Painter& paint) {
    paint.Box(RECT{1, 5, 7, 7}, RGB(176, 128, 0));
    paint.Box(RECT{1, 6, 15, 15}, RGB(176, 128, 0));
    paint.Box(RECT{2, 7, 14, 14}, RGB(255, 208, 64));
    paint.Shape(std::array<POINT, 7>{{{8, 0}, {13, 5}, {10, 5}, {10, 12}, {6, 12}, {6, 5}, {3, 5}}},
                RGB(0, 64, 192));
}

void Draw(HDC dc, int size, int index, bool maskOnly) {
    const Painter paint(dc, size, maskOnly);
    if (index == 0) {
        DrawDrive(paint);
    } else {
        DrawFolderUp(paint);
    }
}

} // namespace

UniqueHicon DrawFavIcon(int index) {
    const int size = ScaledPixels(kGrid);
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return {};
    }
    const UniqueHbitmap colour(::CreateCompatibleBitmap(screen, size, size));
    const UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    const UniqueHbitmap mask(::CreateBitmap(size, size, 1, 1, nullptr));
    const UniqueMemoryDc maskDc(::CreateCompatibleDC(nullptr));
    if (!colour || !dc || !mask || !maskDc) {
        return {};
    }
    const RECT whole{0, 0, size, size};
    // Black where the mask is clear: the icon's colour part is combined with the screen by XOR.
    const HGDIOBJ oldColour = ::SelectObject(dc.get(), colour.get());
    ::FillRect(dc.get(), &whole, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    Draw(dc.get(), size, index, false);
    ::SelectObject(dc.get(), oldColour);
    const HGDIOBJ oldMask = ::SelectObject(maskDc.get(), mask.get());
    ::FillRect(maskDc.get(), &whole, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    Draw(maskDc.get(), size, index, true);
    ::SelectObject(maskDc.get(), oldMask);

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    return UniqueHicon(::CreateIconIndirect(&info));
}
