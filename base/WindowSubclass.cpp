// One subclass per wrapper object, its identity the object itself; the child's object hangs on a
// window property, so a parent needs no list of its children.
#include "base/WindowSubclass.h"

#include "base/RoutedWindowProc.h"
#include "core/common/LastError.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kChildProperty = L"ZYR.NotifiedChild";

// The window a notification came from, by the message's own layout.
HWND Sender(UINT message, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header != nullptr ? header->hwndFrom : nullptr;
    }
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // A menu's item names no window.
        return draw != nullptr && draw->CtlType != ODT_MENU ? draw->hwndItem : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

WindowSubclass::~WindowSubclass() {
    if (m_window != nullptr) {
        ::RemoveWindowSubclass(m_window, &WindowSubclass::Procedure,
                               reinterpret_cast<UINT_PTR>(this));
    }
}

void WindowSubclass::Attach(HWND window, Handler handler) {
    m_handler = std::move(handler);
    if (!::SetWindowSubclass(window, &WindowSubclass::Procedure, reinterpret_cast<UINT_PTR>(this),
                             reinterpret_cast<DWORD_PTR>(this))) {
        ThrowLastError("WindowSubclass.Attach");
    }
    m_window = window;
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR selfPointer) {
    auto* self = reinterpret_cast<WindowSubclass*>(selfPointer);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &WindowSubclass::Procedure, id);
        self->m_window = nullptr;
        self->m_handler(message, wParam, lParam);
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    try {
        if (const std::optional<LRESULT> answer = self->m_handler(message, wParam, lParam)) {
            return *answer;
        }
    } catch (...) {
        ReportEscapedException(std::current_exception());
        return 0;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void BindChild(HWND child, NotifiedChild& object) {
    if (!::SetPropW(child, kChildProperty, &object)) {
        ThrowLastError("BindChild");
    }
}

void UnbindChild(HWND child) {
    ::RemovePropW(child, kChildProperty);
}

std::optional<LRESULT> RouteToChild(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND sender = Sender(message, lParam);
    if (sender == nullptr) {
        return std::nullopt;
    }
    auto* object = static_cast<NotifiedChild*>(::GetPropW(sender, kChildProperty));
    if (object == nullptr) {
        return std::nullopt;
    }
    return object->OnNotification(message, wParam, lParam);
}
