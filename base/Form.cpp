// The forms: lazy loading, placement in twips, the keys that move between their controls and the
// focus they hand on.
#include "base/Form.h"

#include "base/MessageLoop.h"
#include "base/Navigation.h"
#include "base/Twips.h"
#include "base/WindowClass.h"
#include "base/WindowSubclass.h"
#include "core/common/LastError.h"
#include "core/rules/Centring.h"

#include <optional>
#include <string>

namespace {

// Posted when a form is shown: by then its controls are shown too and can take the focus.
UINT FocusOnShowMessage() {
    // Registered once, on first use. The number is assigned at run time, so OnMessage compares it
    // in its default branch instead of in a case label.
    static const UINT message = ::RegisterWindowMessageW(L"ZYR.FocusOnShow");
    return message;
}

// Every form's class, and the application window's: the arrow pointer over the button face.
HCURSOR FormCursor() {
    return ::LoadCursorW(nullptr, IDC_ARROW);
}
HBRUSH FormBackground() {
    // A class background may be a system colour's index plus one; the one keeps index 0 from
    // reading as no brush.
    return reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

} // namespace

HWND ApplicationWindow() {
    // Runs on the first call only. If it throws, the static stays uninitialised and the next call
    // tries again.
    static HWND window = [] {
        RegisterWindowClass({.name = L"ZYR.Application",
                             .procedure = ::DefWindowProcW,
                             .cursor = FormCursor(),
                             .background = FormBackground()},
                            "Form.RegisterClass");
        const HWND created = ::CreateWindowExW(0, L"ZYR.Application", L"Murvello", WS_POPUP, 0, 0,
                                               0, 0, nullptr, nullptr, ProgramInstance(), nullptr);
        if (created == nullptr) {
            ThrowLastError("Form.ApplicationWindow");
        }
        return created;
    }();
    return window;
}

Form::~Form() = default;

HWND Form::Hwnd() {
    Load();
    return Window();
}

void Form::Load() {
    // The flag covers the whole load, so OnLoad may call Hwnd() or anything built on it without
    // starting a second load.
    if (Window() != nullptr || m_loading) {
        return;
    }
    m_loading = true;
    // A handle remembered from an earlier window means nothing in the new one.
    m_lastFocus = nullptr;
    try {
        // WS_VISIBLE is masked out so that OnLoad can create and place the controls before
        // anything appears; Show makes the form visible later.
        CreateBoundWindow({.className = m_class.className,
                           .cursor = FormCursor(),
                           .background = FormBackground(),
                           .style = m_class.style & ~WS_VISIBLE,
                           .exStyle = m_class.exStyle,
                           .place = RECT{0, 0, TwipsToPixelsX(m_class.widthTwips),
                                         TwipsToPixelsY(m_class.heightTwips)},
                           .parent = ApplicationWindow(),
                           .source = "Form.Load"});
        OnLoad();
    } catch (...) {
        // Without this reset, a failed creation would make each later Load return at once.
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void Form::Unload() {
    // The flag stops a second Unload, called from the unload step or while the window is being
    // destroyed, from running OnUnload again.
    if (Window() == nullptr || m_unloading) {
        return;
    }
    m_unloading = true;
    OnUnload();
    // Asked again because OnUnload is overridable code that may already have brought the window to
    // its end.
    if (Window() != nullptr) {
        ::DestroyWindow(Window());
    }
    m_unloading = false;
}

void Form::Show() {
    ::ShowWindow(Hwnd(), SW_SHOW);
}

void Form::Hide() {
    // Uses Window() rather than Hwnd(), so hiding a form that isn't loaded doesn't load it.
    if (Window() != nullptr) {
        ::ShowWindow(Window(), SW_HIDE);
    }
}

bool Form::Visible() {
    return ::IsWindowVisible(Hwnd()) != FALSE;
}

void Form::SetCaption(std::wstring_view text) {
    const std::wstring caption(text);
    ::SetWindowTextW(Hwnd(), caption.c_str());
}

RECT Form::WindowRect() {
    RECT rect{};
    // On failure the rectangle is all zeros, so position and size read as 0.
    if (!::GetWindowRect(Hwnd(), &rect)) {
        return RECT{};
    }
    return rect;
}

double Form::Left() {
    return PixelsToTwipsX(WindowRect().left);
}
double Form::Top() {
    return PixelsToTwipsY(WindowRect().top);
}
double Form::Width() {
    const RECT rect = WindowRect();
    return PixelsToTwipsX(rect.right - rect.left);
}
double Form::Height() {
    const RECT rect = WindowRect();
    return PixelsToTwipsY(rect.bottom - rect.top);
}

void Form::Move(double leftTwips, double topTwips) {
    ::SetWindowPos(Hwnd(), nullptr, TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Both lengths on each axis are in twips, as Move expects. The metrics are those of the primary
// monitor, and Width() loads the form if needed.
void Form::CentreOnScreen() {
    const double screenWidth = PixelsToTwipsX(::GetSystemMetrics(SM_CXSCREEN));
    const double screenHeight = PixelsToTwipsY(::GetSystemMetrics(SM_CYSCREEN));
    Move(CentredEdge(screenWidth, Width()), CentredEdge(screenHeight, Height()));
}

void Form::SetTabOrder(std::vector<HWND> controls) {
    m_tabOrder = std::move(controls);
}

void Form::FocusFirstControl() {
    const HWND first = NextInTabOrder(m_tabOrder, nullptr, false);
    if (first != nullptr) {
        FocusControl(first);
    } else {
        ::SetFocus(Window());
    }
}

HWND Form::FocusTarget() const {
    // The remembered control may since have been destroyed, hidden or disabled, so it is checked
    // again before use.
    if (m_lastFocus != nullptr && ::IsChild(Window(), m_lastFocus) && TakesFocus(m_lastFocus)) {
        return m_lastFocus;
    }
    return NextInTabOrder(m_tabOrder, nullptr, false);
}

void Form::OnActivate(bool active) {
    const HWND focus = ::GetFocus();
    if (!active) {
        // Focus on the form itself or outside it isn't recorded; the control remembered earlier
        // then stays.
        if (focus != nullptr && ::IsChild(Window(), focus)) {
            m_lastFocus = focus;
        }
        return;
    }
    const HWND target = FocusTarget();
    ::SetFocus(target != nullptr ? target : Window());
}

void Form::OnEnterKey() {
    // BM_CLICK makes the button notify its parent as a mouse click would, so Enter arrives by the
    // same route as a click.
    if (m_defaultButton != nullptr && TakesFocus(m_defaultButton)) {
        ::SendMessageW(m_defaultButton, BM_CLICK, 0, 0);
    }
}

// The checks run from the widest to the narrowest: is the focus in this form, does the control
// want the key, and only then what the key does. False leaves the key to the focused control; true
// means it has been used up.
bool Form::OnNavigationKey(const MSG& key) {
    const HWND focus = ::GetFocus();
    if (focus == nullptr || (focus != Window() && !::IsChild(Window(), focus))) {
        return false;
    }
    // The form itself claims no keys; a child is asked about this very key, so its answer may
    // differ from one key to the next.
    const UINT wants = focus == Window() ? 0 : DialogCodeFor(focus, key);
    if ((wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0) {
        return false;
    }
    switch (key.wParam) {
    case VK_TAB: {
        // A control that wants tabs keeps them, and Ctrl+Tab is left alone. The high bit of
        // GetKeyState tells that the key is down.
        if ((wants & DLGC_WANTTAB) != 0 || (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            return false;
        }
        const bool backwards = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (const HWND next = NextInTabOrder(m_tabOrder, focus, backwards)) {
            FocusControl(next);
        }
        // Used up even when no control can take the focus, so the Tab never reaches the control.
        return true;
    }
    case VK_RETURN:
        OnEnterKey();
        return true;
    case VK_ESCAPE:
        // What the close box does; a window without one ignores the key.
        if ((::GetWindowLongW(Window(), GWL_STYLE) & WS_SYSMENU) != 0) {
            ::PostMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return true;
    default:
        return false;
    }
}

LRESULT Form::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // An answer from the child ends the matter. A combo box with onClick set answers CBN_SELCHANGE
    // with 0, and OnCommand never sees it; an empty answer goes on to OnMessage.
    if (const std::optional<LRESULT> answer = RouteToChild(message, wParam, lParam)) {
        return *answer;
    }
    return OnMessage(message, wParam, lParam);
}

void Form::OnCommand(int, int, HWND) {}

// A case that returns has dealt with the message; one that breaks falls through to DefWindowProcW
// at the end. An override should pass on what it doesn't handle, or closing, focus and keys stop
// working.
LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The default handling would destroy the window without running OnUnload first.
        Unload();
        return 0;
    case WM_COMMAND:
        // The low word is the id and the high word the notification code. For a menu item the code
        // is 0 and the control handle null.
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATE:
        // Not minimised: the platform's own answer would put the focus on the window itself.
        if (HIWORD(wParam) == 0) {
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // As a dialog does: the focus given to the window itself (a menu closing, a click on its
        // face) goes on to its control.
        if (const HWND target = FocusTarget()) {
            ::SetFocus(target);
            return 0;
        }
        // With no control able to take it, the focus stays on the form.
        break;
    case WM_SHOWWINDOW:
        if (wParam != FALSE) {
            ::PostMessageW(Window(), FocusOnShowMessage(), 0, 0);
        }
        break;
    case WM_SETCURSOR:
        if (WaitPointer::Active()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            // TRUE ends the search for a pointer. Child windows offer this message to their parent
            // first by default, so the wait pointer shows over them too.
            return TRUE;
        }
        break;
    default:
        if (message == NavigationKeyMessage()) {
            return OnNavigationKey(*reinterpret_cast<const MSG*>(lParam)) ? 1 : 0;
        }
        if (message == FocusOnShowMessage()) {
            // Active while hidden (a menu opened from the tray), the window kept the focus itself.
            const HWND focus = ::GetFocus();
            // Only an active form whose controls don't hold the focus is touched: a control
            // focused between the post and this turn keeps it, and no other window loses it.
            if (::GetActiveWindow() == Window() && (focus == nullptr || focus == Window())) {
                FocusFirstControl();
            }
            return 0;
        }
        break;
    }
    return ::DefWindowProcW(Window(), message, wParam, lParam);
}
