// The hot-region watch's decisions: which screen edges bring the hidden drop zone back, and what
// one tick of the watch does with the keys and the pointer it found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The four edge settings as stored; an edge is hot only when its value is exactly "1".
struct HotRegionEdges {
    std::wstring oben;
    std::wstring unten;
    std::wstring links;
    std::wstring rechts;
};

// Right and bottom edge of the desktop in pixels, taken once when the drop zone loads.
struct DesktopSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

bool IsHotEdge(std::wstring_view value);

// True when the pointer lies on the outermost pixel row or column of a hot edge.
bool HotEdgeHit(const HotRegionEdges& edges, DesktopSize desktop, ScreenPoint pointer);

// The platform's asynchronous key states, as read in one tick.
struct HotRegionKeys {
    std::int16_t escape = 0;
    std::int16_t control = 0;
    std::int16_t shift = 0;
};

struct HotRegionStep {
    bool hide = false;
    bool show = false;
};

// One tick: Escape hides; Ctrl and Shift held with the pointer at a hot edge show a hidden drop
// zone (also one that this same tick has just hidden). No pointer means it could not be read.
HotRegionStep DecideHotRegionTick(HotRegionKeys keys, bool visible,
                                  std::optional<ScreenPoint> pointer, const HotRegionEdges& edges,
                                  DesktopSize desktop);
