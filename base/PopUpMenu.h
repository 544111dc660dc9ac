// A pop-up menu opened at the mouse pointer for a window, as the right button opens one.
#pragma once

#include <windows.h>

// Opens the menu at the pointer with the window as its owner and returns once it has closed; the
// chosen entry reaches the window as WM_COMMAND. Nothing happens without a menu.
void PopUpMenuAtPointer(HMENU menu, HWND window);
