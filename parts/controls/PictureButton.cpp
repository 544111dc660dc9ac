// The picture button's three faces, the timer that notices the pointer leaving, and its tooltip.
#include "parts/controls/PictureButton.h"

#include "base/Navigation.h"

#include "base/WinHandles.h"
#include "parts/controls/DrawnGdi.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr UINT_PTR kLeaveTimer = 1;
// Asked for every millisecond; Windows ticks at its own shortest interval.
constexpr UINT kLeaveInterval = 1;

void DrawPicture(HDC dc, const RECT& client, HBITMAP picture) {
    BITMAP info{};
    if (picture == nullptr || ::GetObjectW(picture, sizeof(info), &info) == 0) {
        return;
    }
    const UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    if (!memory) {
        return;
    }
    const HDC source = memory.get();
    {
        const SelectGuard selected(source, picture);
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        if (info.bmWidth == width && info.bmHeight == height) {
            ::BitBlt(dc, client.left, client.top, width, height, source, 0, 0, SRCCOPY);
        } else {
            // Pictures are made for 96 DPI; at other resolutions they are scaled to the control.
            ::SetStretchBltMode(dc, HALFTONE);
            ::SetBrushOrgEx(dc, 0, 0, nullptr);
            ::StretchBlt(dc, client.left, client.top, width, height, source, 0, 0, info.bmWidth,
                         info.bmHeight, SRCCOPY);
        }
    }
}

} // namespace

void PictureButton::Create(HWND parent, int id, Place place) {
    CreateWindowFor(parent, id, place, WS_VISIBLE | WS_TABSTOP);
    if (!m_tooltip.empty()) {
        UpdateTooltip();
    }
}

void PictureButton::SetPictures(HBITMAP rest, HBITMAP hover, HBITMAP down) {
    m_rest = rest;
    m_hover = hover;
    m_down = down;
    Invalidate();
}

void PictureButton::SetTooltip(std::wstring_view text) {
    m_tooltip = text;
    UpdateTooltip();
}

void PictureButton::UpdateTooltip() {
    if (Hwnd() == nullptr) {
        return;
    }
    if (m_tooltipWindow == nullptr) {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&classes);
        m_tooltipWindow =
            ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr, nullptr, nullptr);
        if (m_tooltipWindow == nullptr) {
            return;
        }
        // The older structure size works with every version of the common controls.
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = ::GetParent(Hwnd());
        tool.uId = reinterpret_cast<UINT_PTR>(Hwnd());
        tool.lpszText = m_tooltip.data();
        ::SendMessageW(m_tooltipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = ::GetParent(Hwnd());
    tool.uId = reinterpret_cast<UINT_PTR>(Hwnd());
    tool.lpszText = m_tooltip.data();
    ::SendMessageW(m_tooltipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void PictureButton::SetFace(Face face) {
    if (face != m_face) {
        m_face = face;
        Invalidate();
    }
}

void PictureButton::CheckPointerLeft() {
    POINT pointer{};
    RECT area{};
    const bool inside =
        ::GetCursorPos(&pointer) && ::GetWindowRect(Hwnd(), &area) && ::PtInRect(&area, pointer);
    if (!inside) {
        ::KillTimer(Hwnd(), kLeaveTimer);
        m_watching = false;
        SetFace(Face::Rest);
    }
}

void PictureButton::Paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    HBITMAP picture = m_rest;
    if (m_face == Face::Hover && m_hover != nullptr) {
        picture = m_hover;
    } else if (m_face == Face::Down && m_down != nullptr) {
        picture = m_down;
    }
    DrawPicture(dc, client, picture);
    if (Focused()) {
        DrawFocusFrame(dc, client);
    }
}

LRESULT PictureButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        SetFace(m_pressed ? Face::Down : Face::Hover);
        if (!m_watching && ::SetTimer(Hwnd(), kLeaveTimer, kLeaveInterval, nullptr) != 0) {
            m_watching = true;
        }
        return 0;
    case WM_TIMER:
        if (wParam == kLeaveTimer) {
            CheckPointerLeft();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        m_pressed = true;
        ::SetCapture(Hwnd());
        SetFace(Face::Down);
        return 0;
    case WM_LBUTTONUP: {
        RECT client{};
        ::GetClientRect(Hwnd(), &client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool clicked = m_pressed && ::PtInRect(&client, point);
        m_pressed = false;
        if (::GetCapture() == Hwnd()) {
            ::ReleaseCapture();
        }
        SetFace(clicked ? Face::Hover : Face::Rest);
        if (clicked && onClick) {
            onClick();
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        m_pressed = false;
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_SPACE) {
            m_keyDown = true;
            SetFace(Face::Down);
            return 0;
        }
        break;
    case WM_KEYUP:
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && m_keyDown) {
            m_keyDown = false;
            SetFace(Face::Rest);
            if (onClick) {
                onClick();
            }
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (m_keyDown) {
            m_keyDown = false;
            SetFace(Face::Rest);
        }
        return 0;
    case WM_GETDLGCODE:
        return IsKeyDown(lParam, VK_RETURN) ? DLGC_WANTMESSAGE : DLGC_BUTTON;
    case BM_CLICK:
        if (onClick) {
            onClick();
        }
        return 0;
    default:
        break;
    }
    return DefaultMessage(message, wParam, lParam);
}

AccessibleFacts PictureButton::Accessibility() const {
    return AccessibleFacts{.name = AccessibleName(m_tooltip),
                           .role = ROLE_SYSTEM_PUSHBUTTON,
                           .state = m_face == Face::Down ? STATE_SYSTEM_PRESSED : 0,
                           .defaultAction = L"Press"};
}
