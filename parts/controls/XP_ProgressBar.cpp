// The progress bar's percentage rule and its drawing styles.
#include "parts/controls/XP_ProgressBar.h"

#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kEtchedStyle = 4;
constexpr int kGlossyStyle = 9;
constexpr int kEtchedFrame = 2;

int DrawnPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

} // namespace

int ProgressPercent(int value, int min, int max) {
    if (max == 0) {
        return 0;
    }
    // The default rounding mode rounds halves to even, as the rest of the program does.
    const double percent = static_cast<double>(value) * 100.0 / max + min;
    return static_cast<int>(std::nearbyint(std::clamp(percent, -1.0e9, 1.0e9)));
}

void XP_ProgressBar::Create(HWND parent, int id, Place place) {
    CreateWindowFor(parent, id, place, WS_VISIBLE);
}

void XP_ProgressBar::UpdatePercent() {
    const int percent = ProgressPercent(m_value, m_min, m_max);
    if (percent != m_percent) {
        m_percent = percent;
        Invalidate();
        NotifyReader(EVENT_OBJECT_VALUECHANGE);
    }
}

void XP_ProgressBar::SetMin(int min) {
    m_min = min;
    UpdatePercent();
}

void XP_ProgressBar::SetMax(int max) {
    m_max = max;
    UpdatePercent();
}

void XP_ProgressBar::SetValue(int value) {
    m_value = value;
    UpdatePercent();
}

void XP_ProgressBar::SetColor(COLORREF color) {
    m_color = color;
    Invalidate();
}

void XP_ProgressBar::SetScrolling(int style) {
    m_style = std::clamp(style, 0, 9);
    Invalidate();
}

void XP_ProgressBar::SetShowText(bool show) {
    m_showText = show;
    Invalidate();
}

void XP_ProgressBar::SetFont(HFONT font) {
    m_font = font;
    Invalidate();
}

RECT XP_ProgressBar::InnerRect(const RECT& client) const {
    RECT inner = client;
    const int inset = m_style == kEtchedStyle ? kEtchedFrame + ScaledPixels(2) : 1;
    ::InflateRect(&inner, -inset, -inset);
    inner.right = std::max(inner.left, inner.right);
    inner.bottom = std::max(inner.top, inner.bottom);
    return inner;
}

int XP_ProgressBar::InnerWidth() const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    const RECT inner = InnerRect(client);
    return inner.right - inner.left;
}

int XP_ProgressBar::FilledWidth() const {
    return InnerWidth() * DrawnPercent(m_percent) / 100;
}

std::wstring XP_ProgressBar::Text() const {
    return std::to_wstring(DrawnPercent(m_percent)) + L" %";
}

void XP_ProgressBar::Paint(HDC dc, const RECT& client) {
    const RECT inner = InnerRect(client);
    const int middle = (inner.top + inner.bottom) / 2;
    const RECT bar{inner.left, inner.top, inner.left + FilledWidth(), inner.bottom};
    const COLORREF light = MixColors(m_color, kDrawnWhite, 0.6);

    if (m_style == kGlossyStyle) {
        const int clientMiddle = (client.top + client.bottom) / 2;
        VerticalGradient(dc, RECT{client.left, client.top, client.right, clientMiddle}, kDrawnWhite,
                         kDrawnSilver);
        VerticalGradient(dc, RECT{client.left, clientMiddle, client.right, client.bottom},
                         kDrawnSilver, kDrawnWhite);
        FrameSolid(dc, client, kDrawnShadow);
        VerticalGradient(dc, RECT{bar.left, bar.top, bar.right, middle}, light, m_color);
        FillSolid(dc, RECT{bar.left, middle, bar.right, bar.bottom}, m_color);
    } else if (m_style == kEtchedStyle) {
        FillSolid(dc, client, kDrawnWhite);
        RECT frame = client;
        ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        VerticalGradient(dc, bar, light, MixColors(m_color, RGB(0, 0, 0), 0.2));
    } else {
        FillSolid(dc, client, kDrawnWhite);
        FrameSolid(dc, client, kDrawnShadow);
        FillSolid(dc, bar, m_color);
    }

    if (m_showText) {
        const std::wstring text = Text();
        RECT area = client;
        const SelectGuard font(dc, m_font != nullptr ? m_font : DrawnDefaultFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kDrawnText);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

AccessibleFacts XP_ProgressBar::Accessibility() const {
    return AccessibleFacts{.name = AccessibleName(L""),
                           .role = ROLE_SYSTEM_PROGRESSBAR,
                           .value = std::to_wstring(DrawnPercent(m_percent)) + L"%"};
}
