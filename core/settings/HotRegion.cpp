// Edge tests of the hot region, exactly on the outermost pixel row or column of the desktop.
#include "core/settings/HotRegion.h"

bool IsHotEdge(std::wstring_view value) {
    return value == L"1";
}

bool HotEdgeHit(const HotRegionEdges& edges, DesktopSize desktop, ScreenPoint pointer) {
    const std::int32_t x = pointer.x;
    const std::int32_t y = pointer.y;
    const std::int32_t w = desktop.width;
    const std::int32_t h = desktop.height;
    return (IsHotEdge(edges.oben) && x < w && y <= 0) ||
           (IsHotEdge(edges.unten) && x < w && y > h - 2) ||
           (IsHotEdge(edges.links) && x == 0 && y < h) ||
           (IsHotEdge(edges.rechts) && x > w - 2 && y < h);
}

HotRegionStep DecideHotRegionTick(HotRegionKeys keys, bool visible,
                                  std::optional<ScreenPoint> pointer, const HotRegionEdges& edges,
                                  DesktopSize desktop) {
    HotRegionStep step;
    if (keys.escape != 0) {
        step.hide = visible;
        visible = false;
    }
    // Both keys are held only when their states share a bit (the "down" bit).
    if ((keys.control & keys.shift) == 0 || visible || !pointer) {
        return step;
    }
    step.show = HotEdgeHit(edges, desktop, *pointer);
    return step;
}
