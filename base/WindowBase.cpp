// The one window procedure of the program's own classes: it finds the object through the window's
// user data, which is set before any other message of the object and cleared before the object or
// the window goes.
#include "base/WindowBase.h"

#include "base/EscapedException.h"
#include "base/WindowClass.h"
#include "core/common/LastError.h"

WindowBase::~WindowBase() {
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hwnd);
    }
}

void WindowBase::CreateBoundWindow(const WindowRequest& request) {
    RegisterWindowClass({.name = request.className,
                         .procedure = &WindowBase::Procedure,
                         .style = request.classStyle,
                         .cursor = request.cursor,
                         .background = request.background},
                        request.source);
    const HWND created = ::CreateWindowExW(
        request.exStyle, request.className, L"", request.style, request.place.left,
        request.place.top, request.place.right - request.place.left,
        request.place.bottom - request.place.top, request.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(request.id)), ProgramInstance(), this);
    if (created == nullptr) {
        ThrowLastError(request.source);
    }
}

LRESULT CALLBACK WindowBase::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* created = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (auto* object = static_cast<WindowBase*>(created->lpCreateParams)) {
            object->m_hwnd = window;
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        }
    }
    auto* object = reinterpret_cast<WindowBase*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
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
