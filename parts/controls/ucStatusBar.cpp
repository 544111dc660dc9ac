// The status bar's panel layout, drawing and clicks.
#include "parts/controls/ucStatusBar.h"

#include "base/Navigation.h"

#include "base/WinHandles.h"

#include "base/Twips.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int kIconSize = 16;

UINT AlignmentFlags(PanelAlignment alignment) {
    switch (alignment) {
    case PanelAlignment::Centre:
        return DT_CENTER;
    case PanelAlignment::Right:
        return DT_RIGHT;
    case PanelAlignment::Left:
        break;
    }
    return DT_LEFT;
}

} // namespace

void ucStatusBar::Create(HWND parent, int id, Place place) {
    // A window loaded again adds its panels again: those of the window before go with it.
    m_panels.clear();
    m_heightTwips = place.height;
    CreateWindowFor(parent, id, place, WS_VISIBLE);
    AlignToParent();
}

void ucStatusBar::AlignToParent() {
    RECT parent{};
    if (!::GetClientRect(::GetParent(Hwnd()), &parent)) {
        return;
    }
    const int height = TwipsToPixelsY(m_heightTwips);
    ::MoveWindow(Hwnd(), 0, parent.bottom - height, parent.right, height, TRUE);
}

void ucStatusBar::SetFont(HFONT font) {
    m_font = font;
    Invalidate();
}

HFONT ucStatusBar::CurrentFont() const {
    return m_font != nullptr ? m_font : DrawnDefaultFont();
}

int ucStatusBar::AddPanel(std::wstring_view text, PanelAlignment alignment, bool autoSize,
                          bool editable, int width) {
    m_panels.push_back(Panel{std::wstring(text), alignment, autoSize, editable,
                             width > 0 ? width : 40, nullptr, kDrawnText});
    Invalidate();
    return PanelCount();
}

std::expected<void, Error> ucStatusBar::PanelText(int panel, std::wstring_view text) {
    if (panel < 1 || panel > PanelCount()) {
        return std::unexpected(InvalidPropertyValue("ucStatusBar.PanelText"));
    }
    m_panels[static_cast<std::size_t>(panel - 1)].text = text;
    Invalidate();
    NotifyReader(EVENT_OBJECT_VALUECHANGE);
    return {};
}

std::expected<void, Error> ucStatusBar::PanelIcon(int panel, HICON icon) {
    if (panel < 1 || panel > PanelCount()) {
        return std::unexpected(InvalidPropertyValue("ucStatusBar.PanelIcon"));
    }
    m_panels[static_cast<std::size_t>(panel - 1)].icon = icon;
    Invalidate();
    return {};
}

std::expected<void, Error> ucStatusBar::PanelTextColor(int panel, COLORREF color) {
    if (panel < 1 || panel > PanelCount()) {
        return std::unexpected(InvalidPropertyValue("ucStatusBar.PanelTextColor"));
    }
    m_panels[static_cast<std::size_t>(panel - 1)].textColor = color;
    Invalidate();
    return {};
}

COLORREF ucStatusBar::PanelTextColor(int panel) const {
    if (panel < 1 || panel > PanelCount()) {
        return kDrawnText;
    }
    return m_panels[static_cast<std::size_t>(panel - 1)].textColor;
}

std::wstring ucStatusBar::PanelText(int panel) const {
    if (panel < 1 || panel > PanelCount()) {
        return {};
    }
    return m_panels[static_cast<std::size_t>(panel - 1)].text;
}

std::vector<RECT> ucStatusBar::Layout(const RECT& client) const {
    int fixed = 0;
    int springs = 0;
    for (const Panel& panel : m_panels) {
        if (panel.autoSize) {
            ++springs;
        } else {
            fixed += ScaledPixels(panel.width);
        }
    }
    const int spare = std::max(0, static_cast<int>(client.right - client.left) - fixed);
    std::vector<RECT> boxes;
    int left = client.left;
    int springIndex = 0;
    for (const Panel& panel : m_panels) {
        int width = ScaledPixels(panel.width);
        if (panel.autoSize) {
            // The last auto-size panel takes what rounding left over.
            width = springIndex + 1 == springs ? spare - spare / springs * springIndex
                                               : spare / springs;
            ++springIndex;
        }
        boxes.push_back(RECT{left, client.top, left + width, client.bottom});
        left += width;
    }
    return boxes;
}

RECT ucStatusBar::PanelRect(int panel) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    const std::vector<RECT> boxes = Layout(client);
    if (panel < 1 || panel > static_cast<int>(boxes.size())) {
        return RECT{};
    }
    return boxes[static_cast<std::size_t>(panel - 1)];
}

int ucStatusBar::PanelAt(int x) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    const std::vector<RECT> boxes = Layout(client);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (x >= boxes[i].left && x < boxes[i].right) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

RECT ucStatusBar::TextRect(const Panel& panel, RECT box) const {
    const int gap = ScaledPixels(4);
    box.left += gap;
    box.right -= gap;
    if (panel.icon != nullptr) {
        box.left += ScaledPixels(kIconSize) + gap;
    }
    box.right = std::max(box.left, box.right);
    return box;
}

std::wstring ucStatusBar::ShownPanelText(int panel) const {
    if (panel < 1 || panel > PanelCount()) {
        return {};
    }
    const WindowDc dc(Hwnd());
    if (dc.Get() == nullptr) {
        return {};
    }
    const SelectGuard font(dc.Get(), CurrentFont());
    const Panel& shown = m_panels[static_cast<std::size_t>(panel - 1)];
    const RECT area = TextRect(shown, PanelRect(panel));
    return FitText(dc.Get(), shown.text, area.right - area.left);
}

void ucStatusBar::Paint(HDC dc, const RECT& client) {
    VerticalGradient(dc, client, MixColors(kDrawnFace, kDrawnWhite, 0.6), kDrawnFace);
    FillSolid(dc, RECT{client.left, client.top, client.right, client.top + 1}, kDrawnShadow);
    const SelectGuard font(dc, CurrentFont());
    ::SetBkMode(dc, TRANSPARENT);
    const std::vector<RECT> boxes = Layout(client);
    const int inset = std::max(ScaledPixels(2), 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Panel& panel = m_panels[i];
        RECT box = boxes[i];
        box.top += inset;
        box.bottom -= inset;
        if (i + 1 < boxes.size()) {
            // An etched divider between neighbouring panels.
            FillSolid(dc, RECT{box.right - 2, box.top, box.right - 1, box.bottom}, kDrawnShadow);
            FillSolid(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, kDrawnWhite);
        }
        if (panel.icon != nullptr) {
            const int size = ScaledPixels(kIconSize);
            const int top = (box.top + box.bottom - size) / 2;
            ::DrawIconEx(dc, box.left + ScaledPixels(4), top, panel.icon, size, size, 0, nullptr,
                         DI_NORMAL);
        }
        RECT area = TextRect(panel, box);
        ::SetTextColor(dc, panel.textColor);
        const std::wstring text = FitText(dc, panel.text, area.right - area.left);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                    AlignmentFlags(panel.alignment) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (Focused()) {
        DrawFocusFrame(dc, client);
    }
}

void ucStatusBar::SetTabStop() {
    ::SetWindowLongW(Hwnd(), GWL_STYLE, ::GetWindowLongW(Hwnd(), GWL_STYLE) | WS_TABSTOP);
}

LRESULT ucStatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        m_pressed = true;
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed) {
            m_pressed = false;
            const int panel = PanelAt(GET_X_LPARAM(lParam));
            if (onClick) {
                onClick();
            }
            if (panel > 0 && onPanelClick) {
                onPanelClick(panel);
            }
        }
        return 0;
    case WM_KEYUP:
        // A bar that is a tab stop is clicked with Space or Enter, as its first panel.
        if (wParam == VK_SPACE || wParam == VK_RETURN) {
            if (onClick) {
                onClick();
            }
            if (PanelCount() > 0 && onPanelClick) {
                onPanelClick(1);
            }
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return IsKeyDown(lParam, VK_RETURN) ? DLGC_WANTMESSAGE : DLGC_BUTTON;
    default:
        break;
    }
    return DefaultMessage(message, wParam, lParam);
}

AccessibleFacts ucStatusBar::Accessibility() const {
    std::wstring value;
    for (const Panel& panel : m_panels) {
        const std::size_t first = panel.text.find_first_not_of(L" \t");
        if (first == std::wstring::npos) {
            continue;
        }
        const std::size_t last = panel.text.find_last_not_of(L" \t");
        value += (value.empty() ? L"" : L", ") + panel.text.substr(first, last - first + 1);
    }
    return AccessibleFacts{
        .name = AccessibleName(L""), .role = ROLE_SYSTEM_STATUSBAR, .value = value};
}
