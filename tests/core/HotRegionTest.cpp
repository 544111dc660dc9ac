// Hot-region edge tests on the desktop's outermost pixels, and what one tick of the watch decides.
#include "settings/HotRegion.h"

#include <gtest/gtest.h>

namespace {

constexpr DesktopSize kDesktop{1024, 768};
constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t kPressedSince = 1;

HotRegionEdges Only(int edge, const wchar_t* value = L"1") {
    HotRegionEdges edges{L"0", L"0", L"0", L"0"};
    std::wstring* fields[] = {&edges.oben, &edges.unten, &edges.links, &edges.rechts};
    *fields[edge] = value;
    return edges;
}

enum Edge { kTop, kBottom, kLeft, kRight };

struct EdgeCase {
    const char* what;
    HotRegionEdges edges;
    ScreenPoint pointer;
    bool hit;
};

TEST(HotEdgeHit, MatchesTheOutermostRowOrColumnOfAHotEdge) {
    const HotRegionEdges all{L"1", L"1", L"1", L"1"};
    const EdgeCase cases[] = {
        {"top, x = W - 1", Only(kTop), {1023, 0}, true},
        {"top, x = W", Only(kTop), {1024, 0}, false},
        {"top, y above the screen", Only(kTop), {500, -3}, true},
        {"top, second row", Only(kTop), {500, 1}, false},
        {"left, x = 0", Only(kLeft), {0, 300}, true},
        {"left, x = 1", Only(kLeft), {1, 300}, false},
        {"left, x = -1 is not the column", Only(kLeft), {-1, 300}, false},
        {"left, y = H", Only(kLeft), {0, 768}, false},
        {"bottom, y = H - 1", Only(kBottom), {500, 767}, true},
        {"bottom, y = H - 2", Only(kBottom), {500, 766}, false},
        {"right, x = W - 1", Only(kRight), {1023, 300}, true},
        {"right, x = W - 2", Only(kRight), {1022, 300}, false},
        {"corner, bottom hot", Only(kBottom), {1023, 767}, true},
        {"corner, right hot", Only(kRight), {1023, 767}, true},
        {"corner, only top hot", Only(kTop), {1023, 767}, false},
        {"corner, only left hot", Only(kLeft), {1023, 767}, false},
        {"value 2 is not hot", Only(kTop, L"2"), {500, 0}, false},
        {"value with a blank is not hot", Only(kLeft, L" 1"), {0, 300}, false},
        {"empty value is not hot", Only(kRight, L""), {1023, 300}, false},
        {"all hot, middle of the screen", all, {500, 300}, false},
        {"nothing hot, pointer on the top row", HotRegionEdges{}, {500, 0}, false},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(HotEdgeHit(c.edges, kDesktop, c.pointer), c.hit) << c.what;
    }
}

struct TickCase {
    const char* what;
    HotRegionKeys keys;
    bool visible;
    std::optional<ScreenPoint> pointer;
    bool hide;
    bool show;
};

TEST(DecideHotRegionTick, HidesOnEscapeAndShowsOnlyWithBothKeysAtAHotEdge) {
    const ScreenPoint top{500, 0};
    const ScreenPoint middle{500, 300};
    const TickCase cases[] = {
        {"nothing pressed", {}, true, top, false, false},
        {"Escape down hides", {kDown, 0, 0}, true, middle, true, false},
        {"Escape pressed since the last query hides",
         {kPressedSince, 0, 0},
         true,
         middle,
         true,
         false},
        {"both keys at the edge show", {0, kDown, kDown}, false, top, false, true},
        {"both keys away from the edge", {0, kDown, kDown}, false, middle, false, false},
        {"Ctrl alone", {0, kDown, 0}, false, top, false, false},
        {"Shift alone", {0, 0, kDown}, false, top, false, false},
        {"states sharing no bit count as not both held",
         {0, kDown, kPressedSince},
         false,
         top,
         false,
         false},
        {"already visible: nothing to show", {0, kDown, kDown}, true, top, false, false},
        {"Escape and both keys at the edge: hidden, then shown",
         {kDown, kDown, kDown},
         true,
         top,
         true,
         true},
        {"pointer unreadable", {0, kDown, kDown}, false, std::nullopt, false, false},
    };
    for (const TickCase& c : cases) {
        const HotRegionStep step =
            DecideHotRegionTick(c.keys, c.visible, c.pointer, Only(kTop), kDesktop);
        EXPECT_EQ(step.hide, c.hide) << c.what;
        EXPECT_EQ(step.show, c.show) << c.what;
    }
}

} // namespace
