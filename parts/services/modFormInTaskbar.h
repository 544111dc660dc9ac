// Giving a window a taskbar button or taking it away.
#pragma once

#include <windows.h>

#include <cstdint>

// Show -1 adds the button, 0 removes it, any other value leaves it; lock stops the desktop from
// repainting meanwhile.
void ShowInTaskbar(HWND window, std::int16_t show, bool lock);
