// The candy button's faces and its mouse and keyboard handling.
#include "parts/controls/CandyButton.h"

#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// The face passed in is the one drawn, already greyed for a disabled button, so the border follows
// each state. Brightness 0 mixes with black at 0.45, anything above 0 at 0.2.
COLORREF BorderColor(const CandyColors& colors, COLORREF face) {
    // A brighter border lifts the one button that must stand out from the rest.
    return MixColors(face, RGB(0, 0, 0), colors.borderBrightness > 0 ? 0.2 : 0.45);
}

} // namespace

void CandyButton::Create(HWND parent, int id, Place place) {
    CreateWindowFor(parent, id, place, WS_VISIBLE | WS_TABSTOP);
}

void CandyButton::SetCaption(std::wstring_view caption) {
    // Stored before the notification, because a screen reader answers it by asking Accessibility
    // for the name, which reads m_caption.
    m_caption = caption;
    Invalidate();
    NotifyReader(EVENT_OBJECT_NAMECHANGE);
}

void CandyButton::SetFont(HFONT font) {
    m_font = font;
    Invalidate();
}

void CandyButton::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // A press under way is dropped together with the hover: the release that follows finds
    // m_mouseDown or m_keyDown false and raises no click, even if the button has been enabled
    // again by then.
    m_hover = false;
    m_mouseDown = false;
    m_keyDown = false;
    if (Hwnd() != nullptr) {
        ::EnableWindow(Hwnd(), enabled ? TRUE : FALSE);
    }
    Invalidate();
}

void CandyButton::SetColors(const CandyColors& colors) {
    m_colors = colors;
    Invalidate();
}

CandyButton::Face CandyButton::CurrentFace() const {
    if (!m_enabled) {
        return Face::Up;
    }
    // A held key shows the pressed face wherever the pointer is. A mouse press shows it only over
    // the button: dragging off gives Up, dragging back gives Down again while the press lasts.
    if (m_keyDown || (m_mouseDown && m_hover)) {
        return Face::Down;
    }
    return m_hover ? Face::Hover : Face::Up;
}

// Takes all three flags at once, so a caller passes the current value of those it leaves alone.
// The redraw depends on the face, not the flags: a mouse move with hover already true changes
// nothing and costs no paint.
void CandyButton::SetState(bool hover, bool mouseDown, bool keyDown) {
    const Face before = CurrentFace();
    m_hover = hover;
    m_mouseDown = mouseDown;
    m_keyDown = keyDown;
    if (CurrentFace() != before) {
        Invalidate();
    }
}

bool CandyButton::PointerInside(LPARAM lParam) const {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    // With the mouse captured the pointer can be left of or above the button, giving negative
    // coordinates. These macros keep the sign, where LOWORD and HIWORD would turn -1 into 65535.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&client, point) != FALSE;
}

void CandyButton::Paint(HDC dc, const RECT& client) {
    // The rounded shape leaves the corners uncovered and the base erases no background, so the
    // whole rectangle is filled first.
    FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    COLORREF face = m_colors.up;
    switch (CurrentFace()) {
    case Face::Hover:
        face = m_colors.hover;
        break;
    case Face::Down:
        face = m_colors.down;
        break;
    case Face::Up:
        break;
    }
    if (!m_enabled) {
        face = MixColors(face, kDrawnSilver, 0.75);
    }
    const bool down = CurrentFace() == Face::Down;
    const int radius = ScaledPixels(6);
    // The region leaves out its right and bottom edges, hence the extra pixel on each. Without a
    // region the face is drawn square and gets no border.
    const HRGN shape = ::CreateRoundRectRgn(client.left, client.top, client.right + 1,
                                            client.bottom + 1, radius, radius);
    if (shape != nullptr) {
        ::SelectClipRgn(dc, shape);
    }
    // The gloss fills the upper half and the face colour starts the lower one. A height of 25
    // gives middle 12: rows 0 to 11 above, 12 to 24 below.
    const int middle = (client.top + client.bottom) / 2;
    const COLORREF highlight =
        m_enabled ? m_colors.bright : MixColors(m_colors.bright, kDrawnSilver, 0.75);
    // A pressed face keeps its gloss low so it looks pushed in.
    VerticalGradient(dc, RECT{client.left, client.top, client.right, middle},
                     MixColors(highlight, kDrawnWhite, down ? 0.0 : 0.4),
                     MixColors(highlight, face, down ? 0.8 : 0.5));
    VerticalGradient(dc, RECT{client.left, middle, client.right, client.bottom}, face,
                     MixColors(face, highlight, 0.35));
    // The clip is lifted before the border and caption are drawn. Selecting a clip region copies
    // it, so shape still belongs to this method and is deleted once FrameRgn has used it.
    if (shape != nullptr) {
        ::SelectClipRgn(dc, nullptr);
        const HBRUSH border = ::CreateSolidBrush(BorderColor(m_colors, face));
        if (border != nullptr) {
            ::FrameRgn(dc, shape, border, 1, 1);
            ::DeleteObject(border);
        }
        ::DeleteObject(shape);
    }

    RECT text = client;
    if (down) {
        ::OffsetRect(&text, 1, 1);
    }
    const SelectGuard font(dc, m_font != nullptr ? m_font : DrawnDefaultFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_enabled ? kDrawnCaption : kDrawnDisabledText);
    ::DrawTextW(dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (Focused() && m_enabled) {
        // DrawFocusFrame insets by at least 2 pixels more, so the dots lie at least 3 pixels
        // inside the edge.
        RECT focus = client;
        ::InflateRect(&focus, -1, -1);
        DrawFocusFrame(dc, focus);
    }
}

LRESULT CandyButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_enabled) {
            const bool inside = PointerInside(lParam);
            // Windows ends leave tracking once it has sent WM_MOUSELEAVE, so it is requested anew
            // at each entry, recognised by m_hover still being false.
            if (inside && !m_hover) {
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Hwnd(), 0};
                ::TrackMouseEvent(&track);
            }
            SetState(inside, m_mouseDown, m_keyDown);
        }
        return 0;
    case WM_MOUSELEAVE:
        SetState(false, m_mouseDown, m_keyDown);
        return 0;
    case WM_LBUTTONDOWN:
        if (m_enabled) {
            ::SetFocus(Hwnd());
            ::SetCapture(Hwnd());
            SetState(PointerInside(lParam), true, m_keyDown);
        }
        return 0;
    case WM_LBUTTONUP: {
        // Worked out before SetState clears m_mouseDown. Releasing the capture also sends
        // WM_CAPTURECHANGED at once, which clears it again. The click comes last, so its handler
        // runs with the press over and the capture released.
        const bool clicked = m_enabled && m_mouseDown && PointerInside(lParam);
        SetState(m_enabled && PointerInside(lParam), false, m_keyDown);
        if (::GetCapture() == Hwnd()) {
            ::ReleaseCapture();
        }
        if (clicked && onClick) {
            onClick();
        }
        return 0;
    }
    // Another window taking the capture cancels the press, so a later release over the button does
    // not click.
    case WM_CAPTURECHANGED:
        SetState(m_hover, false, m_keyDown);
        return 0;
    case WM_KEYDOWN:
        // Key repeat only sets the same flag again; the click waits for the release, so holding
        // the key gives one click.
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && m_enabled) {
            SetState(m_hover, m_mouseDown, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            // Enter pressed in another window and released here raises nothing, because m_keyDown
            // was never set.
            const bool clicked = m_enabled && m_keyDown;
            SetState(m_hover, m_mouseDown, false);
            if (clicked && onClick) {
                onClick();
            }
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        // The dialog code passes the pending message here, or null when it only asks for the kind
        // of control. Claiming Enter brings it to WM_KEYDOWN instead of pressing the window's
        // default button.
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        if (pending != nullptr && pending->wParam == VK_RETURN) {
            return DLGC_WANTMESSAGE;
        }
        return DLGC_BUTTON;
    }
    // The default action of a screen reader arrives here too, sent by the base class.
    case BM_CLICK:
        // The default button pressed with Enter from elsewhere in its window.
        if (m_enabled && onClick) {
            onClick();
        }
        return 0;
    case WM_SETFOCUS:
        return 0;
    case WM_KILLFOCUS:
        // The key's release will go to the window that now has the focus, so without this the
        // button would stay pressed.
        SetState(m_hover, m_mouseDown, false);
        return 0;
    default:
        break;
    }
    return DefaultMessage(message, wParam, lParam);
}

AccessibleFacts CandyButton::Accessibility() const {
    return AccessibleFacts{.name = AccessibleName(m_caption),
                           .role = ROLE_SYSTEM_PUSHBUTTON,
                           .state = CurrentFace() == Face::Down ? STATE_SYSTEM_PRESSED : 0,
                           .defaultAction = L"Press"};
}
