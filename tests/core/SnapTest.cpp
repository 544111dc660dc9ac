// Magnetic snapping arithmetic: capture ranges open at both ends, far edge first, the dead zone
// around the grab point.
#include "window/SnapArithmetic.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTwipsPerPixel = 15;
constexpr std::int32_t kMagnetic = 15;
constexpr std::int32_t kDocked = 5;

struct AxisCase {
    const char* what;
    double candidate;
    double size;
    std::int32_t nearEdge;
    std::int32_t farEdge;
    double expected;
};

TEST(SnapAxis, FollowsTheCaptureRangesOfBothEdges) {
    const AxisCase cases[] = {
        // Work area 0..1920 pixels, window 1000 twips wide; right edge placed by candidate + 1000.
        {"right edge at 1910 px snaps flush", 1910 * 15.0 - 1000, 1000, 0, 1920, 27795},
        {"right edge at 1905 px (= right - M) stays", 1905 * 15.0 - 1000, 1000, 0, 1920,
         1905 * 15.0 - 1000 - 5},
        {"right edge at 1935 px (= right + M) stays", 1935 * 15.0 - 1000, 1000, 0, 1920,
         1935 * 15.0 - 1000 - 5},
        {"right edge just inside 1905 px snaps", 1905 * 15.0 + 1 - 1000, 1000, 0, 1920, 27795},
        {"right edge beyond the screen at 1934 px snaps", 1934 * 15.0 - 1000, 1000, 0, 1920, 27795},
        {"top at 14 px snaps to docked", 14 * 15.0, 1000, 0, 1040, 5},
        {"top at -14 px snaps to docked", -14 * 15.0, 1000, 0, 1040, 5},
        {"top at 15 px stays", 15 * 15.0, 1000, 0, 1040, 15 * 15.0 - 5},
        {"top at -15 px stays", -15 * 15.0, 1000, 0, 1040, -15 * 15.0 - 5},
        {"middle of the screen moves by candidate - docked", 9000, 1000, 0, 1920, 8995},
        {"work area not at 0: left edge 100 px", 105 * 15.0, 1000, 100, 1920, 1505},
        {"work area not at 0: 80 px is outside the range", 80 * 15.0, 1000, 100, 1920, 1195},
        // A work area barely wider than the window: both tests hold, the far edge wins.
        {"both edges in range, far edge wins", 0, 1000, 0, 70, 15 * 70.0 - 1000 - 5},
        {"before the first press the area is all zeros", 0, 1000, 0, 0, 5},
    };
    for (const AxisCase& c : cases) {
        EXPECT_DOUBLE_EQ(SnapAxis(c.candidate, c.size, kTwipsPerPixel, c.nearEdge, c.farEdge,
                                  kMagnetic, kDocked),
                         c.expected)
            << c.what;
    }
}

TEST(SnapAxis, UsesTheGivenMagneticAndDockedDistances) {
    // M = 30 pixels captures an edge at 1895 px that the default 15 would not.
    EXPECT_DOUBLE_EQ(SnapAxis(1895 * 15.0 - 1000, 1000, 15, 0, 1920, 30, 0), 15 * 1920.0 - 1000);
    EXPECT_DOUBLE_EQ(SnapAxis(1895 * 15.0 - 1000, 1000, 15, 0, 1920, 15, 0), 1895 * 15.0 - 1000);
    // Docked distance 60 twips leaves a gap of four pixels at the left edge.
    EXPECT_DOUBLE_EQ(SnapAxis(3 * 15.0, 1000, 15, 0, 1920, 15, 60), 60);
}

TEST(SnapAxis, ComparesOnRealNumbersAtOtherResolutions) {
    // 120 DPI: 12 twips per pixel. (candidate + size) / 12 = 1905.0833..., just inside the range.
    EXPECT_DOUBLE_EQ(SnapAxis(1905 * 12.0 + 1 - 1000, 1000, 12, 0, 1920, 15, 5),
                     12 * 1920.0 - 1005);
    EXPECT_DOUBLE_EQ(SnapAxis(1905 * 12.0 - 1000, 1000, 12, 0, 1920, 15, 5), 1905 * 12.0 - 1005);
}

struct DeadZoneCase {
    float x;
    float y;
    bool inside;
};

TEST(InSnapDeadZone, IncludesItsBoundsOnBothAxes) {
    // Grab point 300, 450.
    const DeadZoneCase cases[] = {
        {300, 450, true},     {315, 465, true},     {285, 435, true},     {315, 435, true},
        {315.5F, 450, false}, {284.5F, 450, false}, {300, 465.5F, false}, {300, 434.5F, false},
        {330, 450, false},    {300, 400, false},    {316, 466, false},
    };
    for (const DeadZoneCase& c : cases) {
        EXPECT_EQ(InSnapDeadZone(c.x, c.y, 300, 450), c.inside) << c.x << ", " << c.y;
    }
}

} // namespace
