// A pop-up menu opened for a window: at the mouse pointer, as the right button opens one, or over
// a control, as the context-menu key and Shift+F10 open one.
#pragma once

#include <windows.h>

// Opens the menu at the pointer with the window as its owner and returns once it has closed; the
// chosen entry reaches the window as WM_COMMAND. Nothing happens without a menu.
void PopUpMenuAtPointer(HMENU menu, HWND window);

// The same, opened at the middle of a control of the window (or of the window itself).
void PopUpMenuOver(HMENU menu, HWND window, HWND control);

// A WM_CONTEXTMENU that the keyboard sent (the context-menu key, Shift+F10) rather than the mouse.
inline bool FromKeyboard(LPARAM contextMenuPosition) {
    return contextMenuPosition == -1;
}
