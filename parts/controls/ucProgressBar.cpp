// The slider's value rules, its events and its mouse handling.
#include "parts/controls/ucProgressBar.h"

#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <string>

int SliderValueAt(int x, int width, int min, int max) {
    if (width <= 0) {
        return min;
    }
    const int position = std::clamp(x, 0, width);
    const double value = static_cast<double>(position) / width * (max - min) + min;
    return std::clamp(static_cast<int>(std::nearbyint(value)), std::min(min, max),
                      std::max(min, max));
}

void ucProgressBar::Create(HWND parent, int id, Place place) {
    CreateWindowFor(parent, id, place, WS_VISIBLE | WS_TABSTOP);
}

std::expected<void, Error> ucProgressBar::SetValue(int value) {
    if (value < m_min || value > m_max) {
        return std::unexpected(InvalidPropertyValue("ucProgressBar.Value"));
    }
    Invalidate();
    Change(value);
    return {};
}

std::expected<void, Error> ucProgressBar::SetMin(int min) {
    if (min > m_max) {
        return std::unexpected(InvalidPropertyValue("ucProgressBar.Min"));
    }
    m_min = min;
    Invalidate();
    Change(std::max(m_value, m_min));
    return {};
}

std::expected<void, Error> ucProgressBar::SetMax(int max) {
    if (max < m_min) {
        return std::unexpected(InvalidPropertyValue("ucProgressBar.Max"));
    }
    m_max = max;
    Invalidate();
    Change(std::min(m_value, m_max));
    return {};
}

void ucProgressBar::Change(int value) {
    if (value == m_value) {
        return;
    }
    m_value = value;
    Invalidate();
    NotifyReader(EVENT_OBJECT_VALUECHANGE);
    const bool atMax = value == m_max;
    const bool atMin = value == m_min;
    if (onChange) {
        onChange();
    }
    if (atMax && onMax) {
        onMax();
    }
    if (atMin && onMin) {
        onMin();
    }
}

int ucProgressBar::ValueAtPointer(LPARAM lParam) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    return SliderValueAt(GET_X_LPARAM(lParam), client.right, m_min, m_max);
}

void ucProgressBar::Paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    const int left = static_cast<int>(client.left);
    const int right = static_cast<int>(client.right);
    const int width = right - left;
    const int thumbWidth = std::max(ScaledPixels(9), 3);
    const int range = m_max - m_min;
    const double share = range > 0 ? static_cast<double>(m_value - m_min) / range : 0.0;
    const int centre = left + static_cast<int>(std::lround(share * width));
    const int thumbLeft =
        std::clamp(centre - thumbWidth / 2, left, std::max(left, right - thumbWidth));
    const int middle = (client.top + client.bottom) / 2;
    const int trackHalf = std::max(ScaledPixels(2), 1);
    const int edge = std::max(ScaledPixels(2), 1);

    const RECT track{client.left + edge, middle - trackHalf, client.right - edge,
                     middle + trackHalf};
    FillSolid(dc, track, kDrawnWhite);
    FrameSolid(dc, track, kDrawnTrack);
    const RECT passed{track.left + 1, track.top + 1,
                      std::max(static_cast<int>(track.left) + 1, thumbLeft), track.bottom - 1};
    HorizontalGradient(dc, passed, MixColors(kDrawnThumb, kDrawnWhite, 0.5), kDrawnThumb);

    const RECT thumb{thumbLeft, client.top + edge, thumbLeft + thumbWidth, client.bottom - edge};
    VerticalGradient(dc, thumb, MixColors(kDrawnThumb, kDrawnWhite, 0.6),
                     MixColors(kDrawnThumb, RGB(0, 0, 0), 0.1));
    FrameSolid(dc, thumb, MixColors(kDrawnThumb, RGB(0, 0, 0), 0.45));
    if (Focused()) {
        DrawFocusFrame(dc,
                       RECT{client.left - 1, client.top - 1, client.right + 1, client.bottom + 1});
    }
}

int SliderValueAfterKey(WPARAM key, int value, int min, int max) {
    const int page = std::max(1, (max - min) / 10);
    switch (key) {
    case VK_RIGHT:
    case VK_UP:
        return std::min(max, value + 1);
    case VK_LEFT:
    case VK_DOWN:
        return std::max(min, value - 1);
    case VK_PRIOR:
        return std::min(max, value + page);
    case VK_NEXT:
        return std::max(min, value - page);
    case VK_HOME:
        return min;
    case VK_END:
        return max;
    default:
        return value;
    }
}

LRESULT ucProgressBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        ::SetFocus(Hwnd());
        m_dragging = true;
        ::SetCapture(Hwnd());
        Change(ValueAtPointer(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging) {
            Change(ValueAtPointer(lParam));
        }
        return 0;
    case WM_LBUTTONUP:
        m_dragging = false;
        if (::GetCapture() == Hwnd()) {
            ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_dragging = false;
        return 0;
    case WM_RBUTTONDOWN: {
        const int target = ValueAtPointer(lParam);
        if (target > m_value) {
            Change(m_value + 1);
        } else if (target < m_value) {
            Change(m_value - 1);
        }
        return 0;
    }
    case WM_KEYDOWN:
        Change(SliderValueAfterKey(wParam, m_value, m_min, m_max));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefaultMessage(message, wParam, lParam);
}

AccessibleFacts ucProgressBar::Accessibility() const {
    return AccessibleFacts{
        .name = AccessibleName(L""), .role = ROLE_SYSTEM_SLIDER, .value = std::to_wstring(m_value)};
}
