// The subclasses of each window in a chain of our own, found through a table of the window's
// thread, and the children's objects in the same table. The platform's subclassing finds its chain
// through a window property, which under Wine is a round trip to its server for every message: a
// hundred times what a list box's own work on the message costs.
#include "base/WindowSubclass.h"

#include "base/EscapedException.h"
#include "core/common/LastError.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

struct Chain {
    WNDPROC original = nullptr;
    // In the order attached; the last attached sees a message first.
    std::vector<WindowSubclass*> subclasses;
};

struct WindowTable {
    std::unordered_map<HWND, Chain> chains;
    std::unordered_map<HWND, NotifiedChild*> children;
};

// A window and its messages belong to the thread that made it. Never destroyed: windows still
// alive when the program's statics are torn down get their last messages after the thread's own
// objects are gone.
WindowTable& Table() {
    thread_local WindowTable* table = new WindowTable;
    return *table;
}

LRESULT CALLBACK ChainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam);
    default:
        return nullptr;
    }
}

bool Installed(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == &ChainProcedure;
}

// The newest subclass older than `after` (the newest of all for null); null when none is left or
// `after` has come off meanwhile.
WindowSubclass* NextSubclass(HWND window, WindowSubclass* after) {
    const auto found = Table().chains.find(window);
    if (found == Table().chains.end()) {
        return nullptr;
    }
    const std::vector<WindowSubclass*>& subclasses = found->second.subclasses;
    auto end = subclasses.end();
    if (after != nullptr) {
        end = std::find(subclasses.begin(), subclasses.end(), after);
        if (end == subclasses.end()) {
            return nullptr;
        }
    }
    return end == subclasses.begin() ? nullptr : *(end - 1);
}

// The last message: every subclass comes off and learns of it, and the window's own procedure
// gets it.
LRESULT EndChain(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto found = Table().chains.find(window);
    const WNDPROC original = found->second.original;
    std::vector<WindowSubclass*> subclasses = std::move(found->second.subclasses);
    Table().chains.erase(found);
    if (Installed(window)) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    for (WindowSubclass* subclass : subclasses) {
        subclass->Ended();
    }
    for (auto it = subclasses.rbegin(); it != subclasses.rend(); ++it) {
        (*it)->Handle(WM_NCDESTROY, wParam, lParam);
    }
    return ::CallWindowProcW(original, window, WM_NCDESTROY, wParam, lParam);
}

LRESULT CALLBACK ChainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Table().chains.find(window);
    if (found == Table().chains.end()) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        return EndChain(window, wParam, lParam);
    }
    const WNDPROC original = found->second.original;
    // The chain is looked up again after each handler, which may attach or detach subclasses.
    WindowSubclass* asked = nullptr;
    while ((asked = NextSubclass(window, asked)) != nullptr) {
        if (const std::optional<LRESULT> answer = asked->Handle(message, wParam, lParam)) {
            return *answer;
        }
    }
    // A handler may have destroyed the window: its own procedure must not see it again.
    if (!::IsWindow(window)) {
        return 0;
    }
    return ::CallWindowProcW(original, window, message, wParam, lParam);
}

} // namespace

WindowSubclass::~WindowSubclass() {
    if (m_window == nullptr) {
        return;
    }
    const auto found = Table().chains.find(m_window);
    if (found == Table().chains.end()) {
        return;
    }
    std::vector<WindowSubclass*>& subclasses = found->second.subclasses;
    std::erase(subclasses, this);
    // With a procedure of someone else's on top, the chain stays as a passage to the original.
    if (subclasses.empty() && Installed(m_window)) {
        ::SetWindowLongPtrW(m_window, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(found->second.original));
        Table().chains.erase(found);
    }
}

void WindowSubclass::Attach(HWND window, Handler handler) {
    m_handler = std::move(handler);
    auto found = Table().chains.find(window);
    if (found == Table().chains.end()) {
        ::SetLastError(ERROR_SUCCESS);
        const auto original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProcedure)));
        if (original == nullptr) {
            ThrowLastError("WindowSubclass.Attach");
        }
        found = Table().chains.emplace(window, Chain{original, {}}).first;
    }
    found->second.subclasses.push_back(this);
    m_window = window;
}

void WindowSubclass::Ended() {
    m_window = nullptr;
}

std::optional<LRESULT> WindowSubclass::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        const std::optional<LRESULT> answer = m_handler(message, wParam, lParam);
        return message == WM_NCDESTROY ? std::nullopt : answer;
    } catch (...) {
        ReportEscapedException(std::current_exception());
        return LRESULT{0};
    }
}

void BindChild(HWND child, NotifiedChild& object) {
    Table().children[child] = &object;
}

void UnbindChild(HWND child) {
    Table().children.erase(child);
}

std::optional<LRESULT> RouteToChild(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND sender = Sender(message, lParam);
    if (sender == nullptr) {
        return std::nullopt;
    }
    const auto found = Table().children.find(sender);
    if (found == Table().children.end()) {
        return std::nullopt;
    }
    return found->second->OnNotification(message, wParam, lParam);
}
