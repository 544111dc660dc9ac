// Wires the about window and the menu entries that reach it: the drop zone's "About" and the
// settings window's update check and "About".
#pragma once

#include <windows.h>

void ConnectAboutWindow();

// Shows the about window owned by `owner` and starts its ticker.
void ShowAboutWindow(HWND owner);
