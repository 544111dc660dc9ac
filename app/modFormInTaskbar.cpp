// The taskbar button follows WS_EX_APPWINDOW; the style only takes effect while the window is
// hidden.
#include "app/modFormInTaskbar.h"

void ShowInTaskbar(HWND window, std::int16_t show, bool lock) {
    const bool visible = ::IsWindowVisible(window) != FALSE;
    const bool locked = lock && visible && ::LockWindowUpdate(::GetDesktopWindow()) != FALSE;
    ::ShowWindow(window, SW_HIDE);
    LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (show == -1) {
        style |= WS_EX_APPWINDOW;
    } else if (show == 0) {
        style &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW);
    }
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, style);
    ::UpdateWindow(window);
    if (visible) {
        ::ShowWindow(window, SW_SHOW);
    }
    if (locked) {
        ::LockWindowUpdate(nullptr);
    }
}
