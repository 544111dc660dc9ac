// Where a window goes when it must lie inside the desktop work area: positions in twips, the work
// area given in pixels and turned into whole twips.
#pragma once

#include "core/common/WorkArea.h"

#include <cstdint>

struct TwipsPosition {
    double left = 0;
    double top = 0;
};

// The margin kept from a work-area edge that a window is pulled back to.
inline constexpr double kWorkAreaMargin = 5;

// A window that fits keeps its position; one past the far edge ends 5 twips inside it, else one
// before the near edge starts 5 twips inside that (so one wider than the area hugs the far edge).
TwipsPosition KeepInWorkArea(TwipsPosition position, double width, double height,
                             WorkAreaPixels area, double twipsPerPixelX, double twipsPerPixelY);
