// Creating a static text control, its click and, for one a person acts on, its keys.
#include "parts/controls/Label.h"

#include "base/Navigation.h"
#include "base/PaintGuard.h"

void Label::Create(HWND parent, int id, Place place, DWORD style) {
    const bool clickable = (style & SS_NOTIFY) != 0;
    Control::Create(parent, L"STATIC", WS_VISIBLE | style | (clickable ? WS_TABSTOP : 0), 0, id,
                    place);
    if (clickable) {
        m_keys.Attach(Hwnd(), [this](UINT message, WPARAM wParam, LPARAM lParam) {
            return KeyMessage(message, wParam, lParam);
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
