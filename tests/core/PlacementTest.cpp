// Pulling a window back inside the work area, and reading the stored opacity.
#include "settings/PlacementArithmetic.h"
#include "settings/TransparencyValue.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* what;
    TwipsPosition position;
    double width;
    double height;
    TwipsPosition expected;
};

TEST(KeepInWorkArea, PullsAWindowFiveTwipsInsideTheEdgeItCrossed) {
    // Work area 0, 0, 1024, 738 pixels: 15360 by 11070 twips at 15 twips per pixel.
    const WorkAreaPixels area{0, 0, 1024, 738};
    const PlacementCase cases[] = {
        {"fits: stays", {3000, 2000}, 870, 870, {3000, 2000}},
        {"flush with the right and bottom edges: stays", {14490, 10200}, 870, 870, {14490, 10200}},
        {"one twip past the right edge", {14491, 2000}, 870, 870, {14485, 2000}},
        {"past the bottom (resolution change)", {3000, 20000}, 870, 870, {3000, 10195}},
        {"before the left edge", {-870, 2000}, 870, 870, {5, 2000}},
        {"above the top edge", {3000, -1}, 870, 870, {3000, 5}},
        {"outside both axes", {-4000, 40000}, 870, 870, {5, 10195}},
        {"wider than the area ends 5 twips inside the right edge",
         {-100, 0},
         20000,
         870,
         {15360 - 20000 - 5, 0}},
    };
    for (const PlacementCase& c : cases) {
        const TwipsPosition kept = KeepInWorkArea(c.position, c.width, c.height, area, 15, 15);
        EXPECT_DOUBLE_EQ(kept.left, c.expected.left) << c.what;
        EXPECT_DOUBLE_EQ(kept.top, c.expected.top) << c.what;
    }
}

TEST(KeepInWorkArea, TakesTheWorkAreaToWholeTwips) {
    // A taskbar on the left (area starts at 61 px) at 13.0909 twips per pixel (110 DPI):
    // 61 px is 798.5 twips, kept as 799; 1000 px is 13090.9, kept as 13091.
    const double tpp = 1440.0 / 110;
    const WorkAreaPixels area{61, 0, 1000, 700};
    EXPECT_DOUBLE_EQ(KeepInWorkArea({0, 100}, 500, 500, area, tpp, tpp).left, 804);
    EXPECT_DOUBLE_EQ(KeepInWorkArea({12600, 100}, 500, 500, area, tpp, tpp).left, 12586);
}

TEST(ParseTransparency, AcceptsOnlyWholeNumbersTheSliderCanTake) {
    const struct {
        const wchar_t* stored;
        std::optional<std::uint8_t> expected;
    } cases[] = {
        {L"40", 40},    {L"255", 255},        {L"128", 128}, {L" 200 ", 200},
        {L"39", {}},    {L"256", {}},         {L"0", {}},    {L"", {}},
        {L"   ", {}},   {L"abc", {}},         {L"12a", {}},  {L"-100", {}},
        {L"100.5", {}}, {L"99999999999", {}}, {L"1000", {}}, {L"2 00", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTransparency(c.stored), c.expected) << testing::PrintToString(c.stored);
    }
}

} // namespace
