// clsSnap moving a real window: the dead zone, plain moves, snapping to the work area's edges and
// windows that must not move.
#include "TestWindow.h"

#include "controls/Twips.h"
#include "window/clsSnap.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 58;

class SnapWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        m_area = WorkAreaRect();
        ASSERT_GT(m_area.right - m_area.left, 400);
        ASSERT_GT(m_area.bottom - m_area.top, 300);
        m_left = m_area.left + 150;
        m_top = m_area.top + 120;
        m_window = MakeTestWindow(m_left, m_top, kSize, kSize, true);
        ASSERT_TRUE(m_window);
        // Grabbed in its middle.
        m_snap.MouseX = static_cast<std::int32_t>(PixelsToTwipsX(kSize / 2));
        m_snap.MouseY = static_cast<std::int32_t>(PixelsToTwipsY(kSize / 2));
        m_snap.GetScreenSize();
    }

    // The pointer inside the window that puts the candidate left/top edge at these pixels.
    float XFor(int candidateLeft) const {
        return static_cast<float>(m_snap.MouseX + PixelsToTwipsX(candidateLeft - m_left));
    }
    float YFor(int candidateTop) const {
        return static_cast<float>(m_snap.MouseY + PixelsToTwipsY(candidateTop - m_top));
    }

    RECT m_area{};
    int m_left = 0;
    int m_top = 0;
    UniqueHwnd m_window;
    clsSnap m_snap;
};

TEST_F(SnapWindowTest, ReadsTheWorkArea) {
    const WorkAreaPixels& area = m_snap.ScreenWorkArea();
    EXPECT_EQ(area.left, m_area.left);
    EXPECT_EQ(area.top, m_area.top);
    EXPECT_EQ(area.right, m_area.right);
    EXPECT_EQ(area.bottom, m_area.bottom);
}

TEST_F(SnapWindowTest, SmallMovesAroundTheGrabPointNeverMoveTheWindow) {
    const float x = static_cast<float>(m_snap.MouseX);
    const float y = static_cast<float>(m_snap.MouseY);
    for (const auto& [dx, dy] : {std::pair{15.0F, 15.0F},
                                 {-15.0F, 15.0F},
                                 {15.0F, -15.0F},
                                 {-15.0F, -15.0F},
                                 {0.0F, 0.0F}}) {
        m_snap.SnapWindow(m_window.get(), x + dx, y + dy, true);
        const RECT place = WindowRect(m_window.get());
        EXPECT_EQ(place.left, m_left) << dx << ", " << dy;
        EXPECT_EQ(place.top, m_top) << dx << ", " << dy;
    }
}

TEST_F(SnapWindowTest, WithoutSnappingTheWindowFollowsThePointer) {
    m_snap.SnapWindow(m_window.get(), XFor(m_left + 20), YFor(m_top - 10), false);
    const RECT place = WindowRect(m_window.get());
    EXPECT_EQ(place.left, m_left + 20);
    EXPECT_EQ(place.top, m_top - 10);
}

TEST_F(SnapWindowTest, SnapsToTheRightAndBottomEdgesAndFollowsElsewhere) {
    // Right edge 10 pixels short of the work area's: inside the capture range of 15.
    m_snap.SnapWindow(m_window.get(), XFor(m_area.right - 10 - kSize), YFor(m_top + 30), true);
    RECT place = WindowRect(m_window.get());
    EXPECT_EQ(place.right, m_area.right);
    EXPECT_EQ(place.top, m_top + 30);

    m_left = place.left;
    m_top = place.top;
    m_snap.SnapWindow(m_window.get(), XFor(m_left), YFor(m_area.bottom + 12 - kSize), true);
    place = WindowRect(m_window.get());
    EXPECT_EQ(place.bottom, m_area.bottom);
    EXPECT_EQ(place.right, m_area.right) << "still within range of the right edge";
}

TEST_F(SnapWindowTest, SnapsToTheLeftAndTopEdgesOnlyInsideTheOpenRange) {
    m_snap.SnapWindow(m_window.get(), XFor(m_area.left + 14), YFor(m_area.top - 14), true);
    RECT place = WindowRect(m_window.get());
    EXPECT_EQ(place.left, m_area.left);
    EXPECT_EQ(place.top, m_area.top);

    // 15 pixels away is outside the range: the window lands where the pointer puts it.
    m_left = place.left;
    m_top = place.top;
    m_snap.SnapWindow(m_window.get(), XFor(m_area.left + 15), YFor(m_area.top + 15), true);
    place = WindowRect(m_window.get());
    EXPECT_EQ(place.left, m_area.left + 15);
    EXPECT_EQ(place.top, m_area.top + 15);
}

TEST_F(SnapWindowTest, MaximisedAndMinimisedWindowsAreNeverMoved) {
    for (const int state : {SW_MAXIMIZE, SW_MINIMIZE}) {
        const UniqueHwnd window = MakeTestWindow(m_left, m_top, kSize, kSize, true);
        ::ShowWindow(window.get(), state);
        const RECT before = WindowRect(window.get());
        m_snap.SnapWindow(window.get(), XFor(m_left + 40), YFor(m_top + 40), false);
        m_snap.SnapWindow(window.get(), XFor(m_area.left + 3), YFor(m_area.top + 3), true);
        const RECT after = WindowRect(window.get());
        EXPECT_EQ(after.left, before.left) << state;
        EXPECT_EQ(after.top, before.top) << state;
    }
}

} // namespace
