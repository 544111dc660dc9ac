// Creating a static text control, its click and, for one a person acts on, its keys and what a
// screen reader is told of it.
#include "parts/controls/Label.h"

#include "base/Navigation.h"
#include "base/PaintGuard.h"

#include <utility>

void Label::Create(HWND parent, int id, Place place, DWORD style) {
    const bool clickable = (style & SS_NOTIFY) != 0;
    Control::Create(parent, L"STATIC", WS_VISIBLE | style | (clickable ? WS_TABSTOP : 0), 0, id,
                    place);
    if (clickable) {
        m_keys.Attach(Hwnd(), [this](UINT message, WPARAM wParam, LPARAM lParam) {
            return KeyMessage(message, wParam, lParam);
        });
        m_accessible.Attach(
            Hwnd(), [this] { return Accessibility(); },
            [this] {
                if (onClick) {
                    onClick();
                }
            });
    }
}

void Label::PaintWithFocus() {
    const PaintGuard paint(Hwnd());
    if (paint.Dc() == nullptr) {
        return;
    }
    // The static draws itself into the paint's device context, the focus frame goes on top.
    ::SendMessageW(Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(paint.Dc()), PRF_CLIENT);
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    ::SetTextColor(paint.Dc(), RGB(0, 0, 0));
    ::DrawFocusRect(paint.Dc(), &client);
}

std::optional<LRESULT> Label::KeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        if (IsKeyDown(lParam, VK_RETURN)) {
            return DLGC_WANTMESSAGE;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE || wParam == VK_RETURN) {
            m_keyDown = true;
            return 0;
        }
        break;
    case WM_KEYUP:
        if ((wParam == VK_SPACE || wParam == VK_RETURN) && m_keyDown) {
            m_keyDown = false;
            if (onClick) {
                onClick();
            }
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_keyDown = false;
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
        break;
    case WM_PAINT:
        if (::GetFocus() == Hwnd()) {
            PaintWithFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<LRESULT> Label::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED && onClick) {
        onClick();
        return 0;
    }
    return std::nullopt;
}

void Label::SetAccessibleName(std::function<std::wstring()> name) {
    m_accessibleName = std::move(name);
}

void Label::SetAccessibleCheck(std::function<bool()> ticked) {
    m_ticked = std::move(ticked);
}

AccessibleFacts Label::Accessibility() const {
    AccessibleFacts facts;
    const std::wstring text = Text();
    facts.name = m_accessibleName ? m_accessibleName() : std::wstring();
    if (facts.name.empty()) {
        facts.name = text;
    } else {
        facts.value = text;
    }
    if (m_ticked) {
        const bool ticked = m_ticked();
        facts.role = ROLE_SYSTEM_CHECKBUTTON;
        facts.state = ticked ? STATE_SYSTEM_CHECKED : 0;
        facts.defaultAction = ticked ? L"Uncheck" : L"Check";
    } else {
        facts.role = ROLE_SYSTEM_LINK;
        facts.state = STATE_SYSTEM_LINKED;
        facts.defaultAction = L"Jump";
    }
    return facts;
}
