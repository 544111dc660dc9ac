// Magnetic snapping on one axis, compared on real numbers so that a window exactly at the end of
// the capture range does not snap.
#include "core/rules/SnapArithmetic.h"

bool InSnapDeadZone(float x, float y, std::int32_t mouseX, std::int32_t mouseY) {
    const float grabX = static_cast<float>(mouseX);
    const float grabY = static_cast<float>(mouseY);
    return x >= grabX - kSnapDeadZone && x <= grabX + kSnapDeadZone && y >= grabY - kSnapDeadZone &&
           y <= grabY + kSnapDeadZone;
}

double SnapAxis(double candidate, double size, double twipsPerPixel, std::int32_t nearEdge,
                std::int32_t farEdge, std::int32_t magnetic, std::int32_t docked) {
    const double farPixels = (candidate + size) / twipsPerPixel;
    if (farPixels > farEdge - magnetic && farPixels < farEdge + magnetic) {
        return twipsPerPixel * farEdge - size - docked;
    }
    const double nearPixels = candidate / twipsPerPixel;
    if (nearPixels > nearEdge - magnetic && nearPixels < nearEdge + magnetic) {
        return twipsPerPixel * nearEdge + docked;
    }
    return candidate - docked;
}
