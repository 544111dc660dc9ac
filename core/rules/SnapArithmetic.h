// The arithmetic of magnetic snapping: where a dragged window goes, given its candidate place and
// the work area. Positions and sizes in twips, the work area in pixels.
#pragma once

#include "core/common/WorkArea.h"

#include <cstdint>

// The fixed half-width, in twips, of the square around the grab point in which mouse moves are
// ignored (bounds included).
inline constexpr float kSnapDeadZone = 15.0F;

// True when the pointer (x, y), inside the window in twips, has not left the grab point's square.
bool InSnapDeadZone(float x, float y, std::int32_t mouseX, std::int32_t mouseY);

// One axis: the new near edge (left or top) for a window whose candidate near edge is `candidate`
// and whose extent is `size`, against the work-area edges `nearEdge`/`farEdge` in pixels. The far
// edge is tested first; the ranges are open; an unsnapped window lands at candidate minus docked.
double SnapAxis(double candidate, double size, double twipsPerPixel, std::int32_t nearEdge,
                std::int32_t farEdge, std::int32_t magnetic, std::int32_t docked);
