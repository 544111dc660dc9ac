#include "base/PopUpMenu.h"

namespace {

void PopUpMenuAt(HMENU menu, HWND window, POINT at) {
    // Without the window in front the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(window);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    ::PostMessageW(window, WM_NULL, 0, 0);
}

} // namespace

void PopUpMenuAtPointer(HMENU menu, HWND window) {
    POINT at{};
    if (menu == nullptr || !::GetCursorPos(&at)) {
        return;
    }
    PopUpMenuAt(menu, window, at);
}

void PopUpMenuOver(HMENU menu, HWND window, HWND control) {
    RECT area{};
    if (menu == nullptr || !::GetWindowRect(control != nullptr ? control : window, &area)) {
        return;
    }
    PopUpMenuAt(menu, window, POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}
