// A plain top-level pop-up window for the presence tests, destroyed with its owner.
#pragma once

#include "base/WinHandles.h"

#include <windows.h>

// Hidden unless `visible`; placed and sized in pixels.
UniqueHwnd MakeTestWindow(int left, int top, int width, int height, bool visible = false);

RECT WindowRect(HWND window);

RECT WorkAreaRect();
