// Opacity, work-area placement and the hot-region watch on real windows, under Wine and Xvfb.
#include "TestWindow.h"

#include "controls/Twips.h"
#include "settings/HotRegionWatch.h"
#include "settings/modINI.h"
#include "settings/modPlacement.h"
#include "settings/modTransparenz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Alpha {
    bool layered;
    BYTE alpha;
    DWORD flags;
};

Alpha ReadAlpha(HWND window) {
    Alpha result{(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, 0, 0};
    COLORREF key = 0;
    if (result.layered &&
        ::GetLayeredWindowAttributes(window, &key, &result.alpha, &result.flags) == FALSE) {
        result.flags = 0;
    }
    return result;
}

TEST(SetTransparency, MakesTheWindowLayeredWithTheOpacityAndKeepsTheStyle) {
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58, true);
    ASSERT_TRUE(window);
    EXPECT_FALSE(ReadAlpha(window.get()).layered);
    for (const BYTE opacity : {BYTE{128}, BYTE{40}, BYTE{255}, BYTE{0}}) {
        SetTransparency(window.get(), opacity);
        const Alpha seen = ReadAlpha(window.get());
        EXPECT_TRUE(seen.layered) << int{opacity};
        EXPECT_EQ(seen.alpha, opacity);
        EXPECT_EQ(seen.flags & LWA_ALPHA, DWORD{LWA_ALPHA}) << int{opacity};
    }
    // The other extended styles survive the change.
    EXPECT_NE(::GetWindowLongW(window.get(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
}

// ApplyTransparency reads the settings file beside this test program, which no other test uses.
class ApplyTransparencyTest : public testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove(SettingsFilePath()); }
    void TearDown() override { std::filesystem::remove(SettingsFilePath()); }

    std::vector<int> m_slider;
    std::function<void(int)> Slider() {
        return [this](int value) { m_slider.push_back(value); };
    }
};

TEST_F(ApplyTransparencyTest, AValidValueMovesTheSliderAndSetsTheOpacity) {
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58, true);
    WriteSetting(L"Transparenz", L"180");
    ApplyTransparency(window.get(), Slider());
    EXPECT_EQ(m_slider, std::vector<int>{180});
    const Alpha seen = ReadAlpha(window.get());
    EXPECT_TRUE(seen.layered);
    EXPECT_EQ(seen.alpha, 180);
    EXPECT_EQ(ReadSetting(L"Transparenz"), L"180");
}

TEST_F(ApplyTransparencyTest, AnEmptyValueWrites255AndLeavesTheWindowOpaque) {
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58, true);
    ApplyTransparency(window.get(), Slider());
    EXPECT_EQ(ReadSetting(L"Transparenz"), L"255");
    EXPECT_FALSE(ReadAlpha(window.get()).layered);
    EXPECT_TRUE(m_slider.empty());
}

TEST_F(ApplyTransparencyTest, AValueTheSliderWouldRefuseLeavesTheWindowVisibleAndTheValueAlone) {
    for (const wchar_t* stored : {L"0", L"39", L"256", L"abc", L"-1", L"12.5"}) {
        const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58, true);
        WriteSetting(L"Transparenz", stored);
        ApplyTransparency(window.get(), Slider());
        EXPECT_FALSE(ReadAlpha(window.get()).layered) << testing::PrintToString(stored);
        EXPECT_NE(::IsWindowVisible(window.get()), FALSE);
        EXPECT_EQ(ReadSetting(L"Transparenz"), stored);
    }
    EXPECT_TRUE(m_slider.empty());
}

TEST(KeepInWorkArea, PullsAWindowBackInsideAndLeavesOneThatFits) {
    const RECT area = WorkAreaRect();
    ASSERT_GT(area.right - area.left, 200);
    const int size = 58;
    // 5 twips of margin are a third of a pixel at 15 twips per pixel: the window ends flush.
    const int flushRight = TwipsToPixelsX(PixelsToTwipsX(area.right) - PixelsToTwipsX(size) - 5);
    const int flushBottom = TwipsToPixelsY(PixelsToTwipsY(area.bottom) - PixelsToTwipsY(size) - 5);
    const int flushLeft = TwipsToPixelsX(PixelsToTwipsX(area.left) + 5);
    const int flushTop = TwipsToPixelsY(PixelsToTwipsY(area.top) + 5);
    const struct {
        const char* what;
        int left;
        int top;
        int expectedLeft;
        int expectedTop;
    } cases[] = {
        {"fits", area.left + 100, area.top + 80, area.left + 100, area.top + 80},
        {"beyond the right and bottom", area.right + 300, area.bottom + 200, flushRight,
         flushBottom},
        {"before the left and top", area.left - 500, area.top - 40, flushLeft, flushTop},
        {"half over the right edge", area.right - 20, area.top + 80, flushRight, area.top + 80},
    };
    for (const auto& c : cases) {
        const UniqueHwnd window = MakeTestWindow(c.left, c.top, size, size);
        KeepInWorkArea(window.get());
        const RECT place = WindowRect(window.get());
        EXPECT_EQ(place.left, c.expectedLeft) << c.what;
        EXPECT_EQ(place.top, c.expectedTop) << c.what;
        EXPECT_LE(place.right, area.right) << c.what;
        EXPECT_LE(place.bottom, area.bottom) << c.what;
        EXPECT_EQ(place.right - place.left, size) << c.what;
    }
}

TEST(ShowFromHotRegion, ShowsTheDropZoneInsideTopmostAndWithoutTaskbarButton) {
    const RECT area = WorkAreaRect();
    const UniqueHwnd window = MakeTestWindow(area.right + 100, area.top + 50, 58, 58);
    ::SetWindowLongW(window.get(), GWL_EXSTYLE,
                     ::GetWindowLongW(window.get(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
    ShowFromHotRegion(window.get());
    EXPECT_NE(::IsWindowVisible(window.get()), FALSE);
    const LONG style = ::GetWindowLongW(window.get(), GWL_EXSTYLE);
    EXPECT_NE(style & WS_EX_TOPMOST, 0);
    EXPECT_EQ(style & WS_EX_APPWINDOW, 0);
    EXPECT_LE(WindowRect(window.get()).right, area.right);
}

// The watch reads the real keyboard and pointer; the test presses keys through the input queue.
class HotRegionWatchTest : public testing::Test {
  protected:
    void TearDown() override {
        for (const WORD key : {VK_ESCAPE, VK_CONTROL, VK_SHIFT}) {
            Key(key, false);
        }
    }

    static void Key(WORD key, bool down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        ASSERT_EQ(::SendInput(1, &input, sizeof(input)), 1U);
    }

    static void Settle() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            ::DispatchMessageW(&message);
        }
        // Reading the states once clears the "pressed since the last query" bits of earlier tests.
        for (const int key : {VK_ESCAPE, VK_CONTROL, VK_SHIFT}) {
            ::GetAsyncKeyState(key);
        }
    }
};

TEST_F(HotRegionWatchTest, CtrlAndShiftOnAHotEdgeShowAndEscapeHides) {
    const DesktopSize desktop = ReadDesktopSize();
    ASSERT_GT(desktop.width, 100);
    ASSERT_GT(desktop.height, 100);
    const HotRegionEdges leftHot{L"0", L"0", L"1", L"0"};
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58);
    ASSERT_TRUE(::SetCursorPos(0, desktop.height / 2));

    Settle();
    WatchHotRegion(window.get(), leftHot, desktop);
    EXPECT_FALSE(::IsWindowVisible(window.get())) << "no keys held";

    Key(VK_CONTROL, true);
    Key(VK_SHIFT, true);
    ASSERT_TRUE(::SetCursorPos(1, desktop.height / 2));
    WatchHotRegion(window.get(), leftHot, desktop);
    EXPECT_FALSE(::IsWindowVisible(window.get())) << "one pixel away from the edge";

    ASSERT_TRUE(::SetCursorPos(0, desktop.height / 2));
    WatchHotRegion(window.get(), HotRegionEdges{L"0", L"0", L"2", L"0"}, desktop);
    EXPECT_FALSE(::IsWindowVisible(window.get())) << "edge value 2 is not hot";

    WatchHotRegion(window.get(), leftHot, desktop);
    EXPECT_TRUE(::IsWindowVisible(window.get())) << "Ctrl and Shift at the left edge";
    Key(VK_CONTROL, false);
    Key(VK_SHIFT, false);

    Settle();
    Key(VK_ESCAPE, true);
    WatchHotRegion(window.get(), leftHot, desktop);
    Key(VK_ESCAPE, false);
    EXPECT_FALSE(::IsWindowVisible(window.get())) << "Escape hides";
}

} // namespace
