// The navigation keys: offered to the top-level window before the key reaches the focused control.
#include "base/Navigation.h"

#include <algorithm>

UINT NavigationKeyMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"ZYR.NavigationKey");
    return message;
}

bool TakenAsNavigationKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    switch (message.wParam) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        break;
    default:
        return false;
    }
    const HWND root = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    return root != nullptr &&
           ::SendMessageW(root, NavigationKeyMessage(), 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

bool TakesFocus(HWND control) {
    return control != nullptr && ::IsWindow(control) && ::IsWindowVisible(control) &&
           ::IsWindowEnabled(control);
}

HWND NextInTabOrder(const std::vector<HWND>& order, HWND focus, bool backwards) {
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) {
        return nullptr;
    }
    const auto holding = std::find_if(order.begin(), order.end(), [focus](HWND control) {
        return focus != nullptr && (control == focus || ::IsChild(control, focus));
    });
    // From outside the order, Tab starts at the first control and Shift+Tab at the last.
    std::ptrdiff_t at = holding != order.end() ? holding - order.begin() : (backwards ? count : -1);
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        at = (at + (backwards ? count - 1 : 1)) % count;
        const HWND candidate = order[static_cast<std::size_t>(at)];
        if (TakesFocus(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

UINT DialogCodeFor(HWND control, const MSG& message) {
    return static_cast<UINT>(
        ::SendMessageW(control, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
}

void FocusControl(HWND control) {
    ::SetFocus(control);
    const MSG none{};
    if ((DialogCodeFor(control, none) & DLGC_HASSETSEL) != 0) {
        ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
}

bool IsKeyDown(LPARAM dialogCodeQuery, WPARAM key) {
    const auto* message = reinterpret_cast<const MSG*>(dialogCodeQuery);
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == key;
}
