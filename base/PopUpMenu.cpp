#include "base/PopUpMenu.h"

void PopUpMenuAtPointer(HMENU menu, HWND window) {
    POINT at{};
    if (menu == nullptr || !::GetCursorPos(&at)) {
        return;
    }
    // Without the window in front the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(window);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    ::PostMessageW(window, WM_NULL, 0, 0);
}
