// The taskbar button follows WS_EX_APPWINDOW; the style only takes effect while the window is
// hidden.
#include "parts/services/modFormInTaskbar.h"

void ShowInTaskbar(HWND window, std::int16_t show, bool lock) {
    const LONG_PTR before = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    LONG_PTR style = before;
    if (show == -1) {
        style |= WS_EX_APPWINDOW;
    } else if (show == 0) {
        style &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW);
    }
    // Nothing to change, nothing to hide: hidden and shown again, the window would be a new one to
    // the window manager, which gives it the keyboard.
    if (style == before) {
        return;
    }
    const bool visible = ::IsWindowVisible(window) != FALSE;
    const bool active = ::GetActiveWindow() == window;
    const bool locked = lock && visible && ::LockWindowUpdate(::GetDesktopWindow()) != FALSE;
    ::ShowWindow(window, SW_HIDE);
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, style);
    ::UpdateWindow(window);
    // Shown again as it was: a window the user was not working in must not take the keyboard
    // from the one they are typing in.
    if (visible) {
        ::ShowWindow(window, active ? SW_SHOW : SW_SHOWNA);
    }
    if (locked) {
        ::LockWindowUpdate(nullptr);
    }
}
