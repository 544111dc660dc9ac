// Off-screen drawing, gradients, colour shades and ellipsis text for the drawn controls.
#include "parts/controls/DrawnGdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

OffscreenDc::OffscreenDc(HDC target, int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    m_dc = ::CreateCompatibleDC(target);
    if (m_dc == nullptr) {
        return;
    }
    m_bitmap = ::CreateCompatibleBitmap(target, m_width, m_height);
    if (m_bitmap == nullptr) {
        return;
    }
    m_previous = ::SelectObject(m_dc, m_bitmap);
}

OffscreenDc::~OffscreenDc() {
    if (m_dc != nullptr && m_previous != nullptr) {
        ::SelectObject(m_dc, m_previous);
    }
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
    if (m_dc != nullptr) {
        ::DeleteDC(m_dc);
    }
}

void OffscreenDc::CopyTo(HDC target) const {
    ::BitBlt(target, 0, 0, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}

COLORREF MixColors(COLORREF from, COLORREF to, double fraction) {
    const double share = std::clamp(fraction, 0.0, 1.0);
    const auto mix = [share](int a, int b) {
        return static_cast<BYTE>(std::lround(a + (b - a) * share));
    };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

void FillSolid(HDC dc, const RECT& area, COLORREF color) {
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    const COLORREF previous = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(dc, previous);
}

void VerticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    const int height = area.bottom - area.top;
    for (int y = 0; y < height; ++y) {
        const double fraction = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
        const RECT line{area.left, area.top + y, area.right, area.top + y + 1};
        FillSolid(dc, line, MixColors(top, bottom, fraction));
    }
}

void HorizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right) {
    const int width = area.right - area.left;
    for (int x = 0; x < width; ++x) {
        const double fraction = width > 1 ? static_cast<double>(x) / (width - 1) : 0.0;
        const RECT line{area.left + x, area.top, area.left + x + 1, area.bottom};
        FillSolid(dc, line, MixColors(left, right, fraction));
    }
}

void FrameSolid(HDC dc, const RECT& area, COLORREF color) {
    FillSolid(dc, RECT{area.left, area.top, area.right, area.top + 1}, color);
    FillSolid(dc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, color);
    FillSolid(dc, RECT{area.left, area.top, area.left + 1, area.bottom}, color);
    FillSolid(dc, RECT{area.right - 1, area.top, area.right, area.bottom}, color);
}

std::wstring FitText(HDC dc, std::wstring_view text, int width) {
    const std::wstring whole(text);
    const int length = static_cast<int>(whole.size());
    SIZE size{};
    if (length == 0 ||
        (::GetTextExtentPoint32W(dc, whole.c_str(), length, &size) && size.cx <= width)) {
        return whole;
    }
    constexpr std::wstring_view kEllipsis = L"...";
    SIZE ellipsis{};
    ::GetTextExtentPoint32W(dc, kEllipsis.data(), static_cast<int>(kEllipsis.size()), &ellipsis);
    const int room = width - ellipsis.cx;
    if (room <= 0) {
        return std::wstring(kEllipsis);
    }
    int fitting = 0;
    std::vector<int> extents(static_cast<std::size_t>(length));
    if (!::GetTextExtentExPointW(dc, whole.c_str(), length, room, &fitting, extents.data(),
                                 &size)) {
        fitting = 0;
    }
    return whole.substr(0, static_cast<std::size_t>(std::clamp(fitting, 0, length))) +
           std::wstring(kEllipsis);
}
