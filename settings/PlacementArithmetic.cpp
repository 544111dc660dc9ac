// Pulling a window back inside the work area, one axis at a time.
#include "settings/PlacementArithmetic.h"

#include <cmath>

namespace {

double KeepInRange(double nearEdge, double size, double areaNear, double areaFar) {
    if (nearEdge + size > areaFar) {
        return areaFar - size - kWorkAreaMargin;
    }
    if (nearEdge < areaNear) {
        return areaNear + kWorkAreaMargin;
    }
    return nearEdge;
}

double ToWholeTwips(std::int32_t pixels, double twipsPerPixel) {
    return std::round(pixels * twipsPerPixel);
}

} // namespace

TwipsPosition KeepInWorkArea(TwipsPosition position, double width, double height,
                             WorkAreaPixels area, double twipsPerPixelX, double twipsPerPixelY) {
    return TwipsPosition{KeepInRange(position.left, width, ToWholeTwips(area.left, twipsPerPixelX),
                                     ToWholeTwips(area.right, twipsPerPixelX)),
                         KeepInRange(position.top, height, ToWholeTwips(area.top, twipsPerPixelY),
                                     ToWholeTwips(area.bottom, twipsPerPixelY))};
}
