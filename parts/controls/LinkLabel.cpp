// The link label's colours, pointer, keys, focus frame and what a screen reader is told of it.
#include "parts/controls/LinkLabel.h"

#include "base/Navigation.h"
#include "base/PaintGuard.h"
#include "core/common/LastError.h"

#include <utility>

void LinkLabel::Create(HWND parent, int id, Place place, DWORD style, LinkLook look) {
    m_textColour = look.text;
    m_background.reset(::CreateSolidBrush(look.background));
    if (!m_background) {
        ThrowLastError("LinkLabel.Create");
    }
    Control::Create(parent, L"STATIC", WS_VISIBLE | WS_TABSTOP | SS_NOTIFY | style, 0, id, place);
    m_messages.Attach(Hwnd(), [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OwnMessage(message, wParam, lParam);
    });
    m_accessible.Attach(
        Hwnd(), [this] { return Accessibility(); }, [this] { Click(); });
}

void LinkLabel::Click() {
    if (onClick) {
        onClick();
    }
}

void LinkLabel::PaintWithFocus() {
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

std::optional<LRESULT> LinkLabel::OwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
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
            Click();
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

std::optional<LRESULT> LinkLabel::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == STN_CLICKED && onClick) {
            onClick();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, m_textColour);
        return reinterpret_cast<LRESULT>(m_background.get());
    }
    default:
        break;
    }
    return std::nullopt;
}

void LinkLabel::SetAccessibleName(std::function<std::wstring()> name) {
    m_accessibleName = std::move(name);
}

void LinkLabel::SetAccessibleCheck(std::function<bool()> ticked) {
    m_ticked = std::move(ticked);
}

AccessibleFacts LinkLabel::Accessibility() const {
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
