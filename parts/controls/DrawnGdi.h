// Small GDI helpers for the drawn controls: scoped selection and off-screen drawing, gradients,
// shades of a colour and text cut with an ellipsis.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Selects a GDI object into a device context and puts the previous one back when it ends.
class SelectGuard {
  public:
    SelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~SelectGuard() {
        if (m_previous != nullptr && m_previous != HGDI_ERROR) {
            ::SelectObject(m_dc, m_previous);
        }
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A memory device context with a bitmap the size of a rectangle; drawing goes there and CopyTo puts
// the finished picture on the target in one step.
class OffscreenDc {
  public:
    OffscreenDc(HDC target, int width, int height);
    ~OffscreenDc();
    OffscreenDc(const OffscreenDc&) = delete;
    OffscreenDc& operator=(const OffscreenDc&) = delete;

    // False when Windows could not make the bitmap; the caller then draws directly.
    bool Valid() const { return m_dc != nullptr && m_bitmap != nullptr; }
    HDC Dc() const { return m_dc; }
    void CopyTo(HDC target) const;

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    int m_width;
    int m_height;
};

// The colour a fraction of the way from one colour to another (0 gives from, 1 gives to).
COLORREF MixColors(COLORREF from, COLORREF to, double fraction);

void FillSolid(HDC dc, const RECT& area, COLORREF color);
// Top to bottom and left to right, one line per pixel.
void VerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);
void HorizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right);
void FrameSolid(HDC dc, const RECT& area, COLORREF color);

// The text as far as it fits into the width in the device context's font, cut with "..." when it
// does not fit whole.
std::wstring FitText(HDC dc, std::wstring_view text, int width);
