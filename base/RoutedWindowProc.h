// The window procedure that hands a window's messages to the object it was made for. The object
// comes as the creation parameter, is kept in the window's user data and is let go at WM_NCDESTROY,
// the last message a window receives; from then on the object holds no window.
#pragma once

#include <windows.h>

#include <exception>

// Tells the user of an exception that reached a window procedure; the program goes on. No exception
// may cross into the platform, which called the procedure.
void ReportEscapedException(std::exception_ptr caught) noexcept;

// T names itself a friend of this function and provides m_hwnd and Dispatch(message, wParam,
// lParam).
template <class T>
LRESULT CALLBACK RoutedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* object = static_cast<T*>(created->lpCreateParams);
        object->m_hwnd = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    auto* object = reinterpret_cast<T*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->m_hwnd = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return object->Dispatch(message, wParam, lParam);
    } catch (...) {
        ReportEscapedException(std::current_exception());
        return 0;
    }
}
