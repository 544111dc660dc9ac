// The hot-region watch on the platform: what the drop zone's 100 ms timer calls at every tick.
#pragma once

#include "core/settings/HotRegion.h"

#include <windows.h>

// The desktop window's right and bottom edge in pixels (0, 0 when they cannot be read).
DesktopSize ReadDesktopSize();

// One tick of the drop zone's tmrHotRegion: Escape (in any program) hides the drop zone; Ctrl and
// Shift with the pointer on a hot edge show it.
void WatchHotRegion(HWND dropZone, const HotRegionEdges& edges, DesktopSize desktop);

// Brings the hidden drop zone back: inside the work area, without taskbar button, shown, topmost
// and active.
void ShowFromHotRegion(HWND dropZone);
