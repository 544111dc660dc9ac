/*
 * Polls the windows of another process from outside and turns what it sees into waits and into
 * texts for failure messages. The enumeration callbacks get a search record through their LPARAM
 * and leave the match in it for the caller to read once the enumeration returns. WaitUntil is the
 * loop under the other waits; WaitUntilSteady adds a hold time to it, and the waits for foreground
 * and focus run on that. Windows are looked up anew on each poll, so nothing found is kept between
 * calls.
 */
#include "WindowWaits.h"

#include <string_view>

namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kSteadyMs = 250;

std::wstring ClassName(HWND window) {
    // Zeroed first, so a window that has gone meanwhile gives an empty string.
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

std::wstring Caption(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

struct Search {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // Class and caption must match exactly, case included. Returning FALSE ends the enumeration at
    // the first match.
    if (owner == search.processId && ::IsWindowVisible(window) &&
        ClassName(window) == search.className &&
        (search.caption == nullptr || Caption(window) == search.caption)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<ControlSearch*>(parameter);
    if (::GetDlgCtrlID(window) == search.id) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) {
        narrow += c < 128 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs) {
    const DWORD start = ::GetTickCount();
    // The condition is asked before the clock, so even a limit of 0 asks it once. The unsigned
    // difference survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 it gives 32.
    while (!condition()) {
        if (::GetTickCount() - start >= limitMs) {
            return false;
        }
        ::Sleep(kPollMs);
    }
    return true;
}

bool WaitUntilSteady(const std::function<bool()>& condition, DWORD limitMs) {
    // Both live outside the lambda because they must last from one poll to the next. If the
    // condition holds at 0 ms, fails at 200 and holds again from 220, the wait ends at 470 at the
    // earliest.
    DWORD heldSince = 0;
    bool holding = false;
    return WaitUntil(
        [&] {
            const DWORD now = ::GetTickCount();
            if (!condition()) {
                holding = false;
                return false;
            }
            if (!holding) {
                holding = true;
                heldSince = now;
            }
            return now - heldSince >= kSteadyMs;
        },
        limitMs);
}

HWND ShownWindow(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    Search search{processId, className, caption, nullptr};
    ::EnumWindows(&MatchTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForForeground(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    // The platform names the new foreground window before the window's thread has taken the
    // activation and moved the focus into it; keys typed meanwhile go to the focus of before,
    // which may be a hidden window of the same thread.
    const auto keysReach = [](HWND window) {
        // With no focus at all this is null, which neither test accepts.
        const HWND focus = FocusedWindow();
        return ::GetForegroundWindow() == window && (focus == window || ::IsChild(window, focus));
    };
    HWND found = nullptr;
    const bool reached = WaitUntilSteady([&] {
        found = ShownWindow(processId, className, caption);
        return found != nullptr && keysReach(found);
    });
    // The last poll may have found a shown window that never got the keys, so the wait's result
    // decides.
    return reached ? found : nullptr;
}

HWND FocusedWindow() {
    const HWND foreground = ::GetForegroundWindow();
    if (foreground == nullptr) {
        return nullptr;
    }
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // GetFocus would see only the calling thread's own queue; this call reads the state of another
    // process's thread.
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

HWND ControlOf(HWND window, int controlId) {
    ControlSearch search{controlId, nullptr};
    ::EnumChildWindows(window, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitForFocus(HWND window, int controlId) {
    return WaitUntilSteady([&] {
        const HWND control = ControlOf(window, controlId);
        // Without the null test, a missing control and a missing focus would compare equal and end
        // the wait.
        return control != nullptr && FocusedWindow() == control;
    });
}

std::string Describe(HWND window) {
    if (window == nullptr) {
        return "no window";
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    std::string text = "window of class '" + Narrow(ClassName(window)) + "', caption '" +
                       Narrow(Caption(window)) + "'";
    // Only a child window has a control id; for a top-level window that value has no such meaning.
    if ((::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0) {
        text += ", id " + std::to_string(::GetDlgCtrlID(window));
    }
    return text + ", process " + std::to_string(processId);
}

std::string ShownWindows(DWORD processId) {
    std::string list;
    // Walks the z-order from the top, so the list reads from front to back.
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(w, &owner);
        if (owner == processId && ::IsWindowVisible(w)) {
            list += (list.empty() ? "" : "; ") + Describe(w);
        }
    }
    return list.empty() ? "none" : list;
}

std::string KeysGoTo() {
    const HWND foreground = ::GetForegroundWindow();
    std::string text = "in front: " + Describe(foreground);
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (foreground != nullptr &&
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &info)) {
        text += "; focus: " + Describe(info.hwndFocus);
        if ((info.flags & GUI_INMENUMODE) != 0) {
            text += "; in a menu of " + Describe(info.hwndMenuOwner);
        }
    }
    return text;
}
