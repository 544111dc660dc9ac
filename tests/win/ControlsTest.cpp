// The drawn controls on real windows, driven by the messages a user's mouse and keyboard send.
#include "ControlHost.h"

#include "base/Twips.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/DrawnGdi.h"
#include "parts/controls/DrawnStyle.h"
#include "parts/controls/LinkLabel.h"
#include "parts/controls/PictureButton.h"
#include "parts/controls/TahomaFont.h"
#include "parts/controls/XP_ProgressBar.h"
#include "parts/controls/ucProgressBar.h"
#include "parts/controls/ucStatusBar.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the controls' values, events, faces and pixels: a test sends messages straight to a
// control's window, then asks the object, or a Capture of its client, what came of them. Tests on
// the Controls fixture get a host window of their own; the rules for percentages, slider positions
// and the font are tested without one. Many tests walk a table, and where one control serves the
// whole table the rows build on each other, so their order matters. Sent messages are handled
// before the call returns; only the picture button's leave timer needs the message loop.
LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// A client rectangle starts at 0, 0, so its right edge is the width. Controls are placed in twips,
// and asking for the pixels keeps the tests independent of the DPI.
int ClientWidth(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return client.right;
}

int ClientHeight(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return client.bottom;
}

// The position travels in the message alone; the real pointer does not move. Both halves go to the
// same window, as they would under mouse capture.
void Click(HWND window, int x, int y) {
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(x, y));
}

// PeekMessageW returns at once when the queue is empty, so this never waits. Timer messages arrive
// only through such a loop.
void PumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Every test gets a fresh visible window away from the screen's corner, where the pointer is put.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        m_host = CreateControlHost(200, 200, 400, 300);
        // A fatal failure here makes GoogleTest skip the test's body but still run TearDown, which
        // therefore checks for null.
        ASSERT_NE(m_host, nullptr) << "no display: the control tests need Xvfb";
        ::SetForegroundWindow(m_host);
    }
    void TearDown() override {
        // The controls are locals of the test's body, so their objects are gone before the host is
        // destroyed here. A test that replaces the host stores the new one in m_host, and that one
        // is destroyed.
        if (m_host != nullptr) {
            ::DestroyWindow(m_host);
        }
    }
    HWND m_host = nullptr;
};

} // namespace

TEST(ProgressRules, PercentageOfValue) {
    struct Case {
        int value, min, max, percent;
    };
    // Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
    // Nothing is clamped, so 40 of 32 gives 125 and -4 of 100 gives -4. An empty range gives 0
    // instead of a division by zero. A minimum above zero does not make the result a share of the
    // range: 10 in 5..100 gives 15, where 5 of 95 would give 5.
    const Case cases[] = {
        {16, 0, 32, 50}, {40, 0, 32, 125}, {0, 0, 100, 0},   {63, 0, 100, 63},
        {1, 0, 3, 33},   {2, 0, 3, 67},    {1, 0, 8, 12},    {3, 0, 8, 38},
        {5, 0, 0, 0},    {10, 5, 100, 15}, {-4, 0, 100, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressPercent(c.value, c.min, c.max), c.percent)
            << c.value << " of " << c.min << ".." << c.max;
    }
}

TEST(SliderRules, ValueAtPointer) {
    struct Case {
        int x, width, min, max, value;
    };
    // The position is clamped to the width, then scaled to the range: x 100 of 200 in 40..255 is
    // 40 + 107.5 = 147.5 and gives 148. Halves go to the even neighbour, so in 0..10 both 50 (2.5)
    // and 30 (1.5) give 2. A width of zero gives the minimum.
    const Case cases[] = {
        {0, 200, 40, 255, 40},   {200, 200, 40, 255, 255}, {100, 200, 40, 255, 148},
        {-30, 200, 40, 255, 40}, {999, 200, 40, 255, 255}, {50, 200, 0, 10, 2},
        {30, 200, 0, 10, 2},     {10, 0, 40, 255, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SliderValueAt(c.x, c.width, c.min, c.max), c.value)
            << "x " << c.x << " of " << c.width;
    }
}

// The bar's drawn length follows the percentage; the lower half of the glossy bar is the colour.
TEST_F(Controls, ProgressBarFillsItsShareOfTheWidth) {
    struct Case {
        int style, max, value;
        // The percentage may pass 100, the drawn share may not: 40 of 32 is 125 percent, yet the
        // bar fills and reads as 100.
        int shareOfWidth; // percent actually drawn
        const wchar_t* text;
    };
    const Case cases[] = {
        {9, 32, 16, 50, L"50 %"}, {9, 32, 40, 100, L"100 %"}, {9, 100, 0, 0, L"0 %"},
        {4, 32, 16, 50, L"50 %"}, {4, 32, 40, 100, L"100 %"}, {9, 100, 25, 25, L"25 %"},
    };
    const COLORREF red = RGB(255, 0, 0);
    for (const Case& c : cases) {
        XP_ProgressBar bar;
        bar.Create(m_host, 10, Place{300, 300, 3000, 300});
        bar.SetScrolling(c.style);
        bar.SetColor(red);
        bar.SetMax(c.max);
        bar.SetValue(c.value);
        const int inner = bar.InnerWidth();
        // Stops the test on a narrow bar, where the samples 3 pixels to either side of the edge
        // could fall outside the inner area.
        ASSERT_GT(inner, 100);
        EXPECT_EQ(bar.FilledWidth(), inner * c.shareOfWidth / 100);
        EXPECT_EQ(bar.Text(), c.text);

        const Capture picture(bar.Hwnd());
        // The inner area is centred, so half of what it leaves of the client is the margin at its
        // left.
        const int offset = (ClientWidth(bar.Hwnd()) - inner) / 2;
        const int y = ClientHeight(bar.Hwnd()) * 3 / 4;
        // The same integer division as in the check of FilledWidth above, so both round down to
        // the same pixel.
        const int edge = offset + inner * c.shareOfWidth / 100;
        const auto isBar = [&](COLORREF pixel) {
            // Style 9 must show the exact colour at this height. Style 4 is shaded, so a pixel
            // that is clearly red is enough.
            return c.style == 9 ? pixel == red : GetRValue(pixel) > 200 && GetGValue(pixel) < 150;
        };
        // An empty bar has no filled side to sample and a full one no empty side, so each check
        // has its condition.
        if (c.shareOfWidth > 0) {
            EXPECT_TRUE(isBar(picture.At(edge - 3, y)))
                << "style " << c.style << " value " << c.value;
        }
        if (c.shareOfWidth < 100) {
            EXPECT_FALSE(isBar(picture.At(edge + 3, y)))
                << "style " << c.style << " value " << c.value;
        }
    }
}

TEST_F(Controls, ProgressBarTextShowsOnlyWhenAsked) {
    XP_ProgressBar bar;
    bar.Create(m_host, 10, Place{300, 300, 3000, 300});
    bar.SetScrolling(9);
    bar.SetColor(RGB(0, 192, 0));
    bar.SetValue(0);
    const auto darkPixels = [&] {
        const Capture picture(bar.Hwnd());
        int dark = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const COLORREF pixel = picture.At(x, y);
                // The bar's own green sums to 192 and would count as dark. The value is 0 for that
                // reason: with nothing filled, dark pixels can only come from the text.
                dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200 ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0);
    bar.SetShowText(true);
    EXPECT_GT(darkPixels(), 10);
}

TEST_F(Controls, SliderRefusesValuesOutsideItsRange) {
    ucProgressBar slider;
    slider.Create(m_host, 11, Place{300, 300, 3000, 300});
    ASSERT_TRUE(slider.SetMax(255).has_value());
    ASSERT_TRUE(slider.SetMin(40).has_value());
    ASSERT_TRUE(slider.SetValue(40).has_value());
    struct Case {
        int value;
        bool accepted;
    };
    // 39 and 256 lie one step beyond the limits, while 40 and 255 are the limits themselves and
    // belong to the range.
    const Case cases[] = {{39, false}, {256, false}, {-1, false},
                          {40, true},  {255, true},  {100, true}};
    for (const Case& c : cases) {
        // Kept to show that a refused value leaves the old one in place.
        const int before = slider.Value();
        const auto result = slider.SetValue(c.value);
        EXPECT_EQ(result.has_value(), c.accepted) << c.value;
        if (!c.accepted) {
            // Leaves the test before error() is asked of a result that holds a value.
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().number, 380);
            EXPECT_EQ(slider.Value(), before);
        }
    }
    // Each limit is checked against the other: a minimum of 300 lies above the maximum of 255, and
    // a maximum of 10 below the minimum of 40. After both refusals the range must be unchanged.
    EXPECT_EQ(slider.SetMin(300).error().number, 380);
    EXPECT_EQ(slider.SetMax(10).error().number, 380);
    EXPECT_EQ(slider.Min(), 40);
    EXPECT_EQ(slider.Max(), 255);
}

TEST_F(Controls, SliderRaisesChangeThenEndEvents) {
    ucProgressBar slider;
    slider.Create(m_host, 11, Place{300, 300, 3000, 300});
    ASSERT_TRUE(slider.SetMax(255).has_value());
    ASSERT_TRUE(slider.SetMin(40).has_value());
    // One string takes all three events, so the comparison covers their order as well as their
    // number. The handlers are set after the range, which keeps the preparation out of it.
    std::wstring seen;
    // Reading the value back here requires the slider to store the new value before it raises the
    // event.
    slider.onChange = [&] { seen += L"change " + std::to_wstring(slider.Value()) + L";"; };
    slider.onMax = [&] { seen += L"max;"; };
    slider.onMin = [&] { seen += L"min;"; };
    struct Case {
        int value;
        const wchar_t* events;
    };
    // Each row starts from the value the row before left. Setting the current value again raises
    // nothing, nor does the refused 39. Reaching a limit raises the change first and then the
    // limit's own event.
    const Case steps[] = {
        {40, L""},  {100, L"change 100;"},   {100, L""}, {255, L"change 255;max;"},
        {255, L""}, {40, L"change 40;min;"}, {39, L""},
    };
    for (const Case& step : steps) {
        seen.clear();
        (void)slider.SetValue(step.value);
        EXPECT_EQ(seen, step.events) << step.value;
    }
}

TEST_F(Controls, SliderDragFollowsThePointerAndStopsAtTheEnds) {
    ucProgressBar slider;
    slider.Create(m_host, 11, Place{300, 300, 3000, 300});
    ASSERT_TRUE(slider.SetMax(255).has_value());
    ASSERT_TRUE(slider.SetMin(40).has_value());
    ASSERT_TRUE(slider.SetValue(100).has_value());
    std::wstring seen;
    slider.onMax = [&] { seen += L"max;"; };
    slider.onMin = [&] { seen += L"min;"; };
    const HWND window = slider.Hwnd();
    const int width = ClientWidth(window);

    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(width / 2, 5));
    EXPECT_TRUE(slider.Dragging());
    // The press alone moves the value to the pointer; no movement is needed.
    EXPECT_EQ(slider.Value(), SliderValueAt(width / 2, width, 40, 255));
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, At(width + 80, 5));
    // 80 pixels beyond the right end still gives the maximum.
    EXPECT_EQ(slider.Value(), 255);
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, At(-80, 5));
    // At packs x = -80 into 16 bits as 0xFFB0. The slider must read that as a signed number; taken
    // as 65456 it would lie far to the right and leave the value at 255.
    EXPECT_EQ(slider.Value(), 40);
    // Each end reports once, in the order the pointer reached them.
    EXPECT_EQ(seen, L"max;min;");
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(-80, 5));
    // The release ends the drag even though it happens outside the slider.
    EXPECT_FALSE(slider.Dragging());
    ::SendMessageW(window, WM_MOUSEMOVE, 0, At(width, 5));
    EXPECT_EQ(slider.Value(), 40) << "moving after the release must not drag";
}

TEST_F(Controls, SliderRightButtonStepsTowardsThePointer) {
    ucProgressBar slider;
    slider.Create(m_host, 11, Place{300, 300, 3000, 300});
    ASSERT_TRUE(slider.SetMax(255).has_value());
    ASSERT_TRUE(slider.SetMin(40).has_value());
    ASSERT_TRUE(slider.SetValue(100).has_value());
    const HWND window = slider.Hwnd();
    const int width = ClientWidth(window);
    int changes = 0;
    slider.onChange = [&] { ++changes; };
    struct Case {
        int x, value;
    };
    // The pointer's position gives only the direction, and each click moves the value by one. At
    // the right end the pointer stands for 255, so 100 becomes 101 and then 102; at 0 and at -50
    // it stands for 40, so the value goes back to 101 and 100.
    const Case steps[] = {{width, 101}, {width, 102}, {0, 101}, {-50, 100}};
    for (const Case& step : steps) {
        ::SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, At(step.x, 5));
        ::SendMessageW(window, WM_RBUTTONUP, 0, At(step.x, 5));
        EXPECT_EQ(slider.Value(), step.value) << step.x;
    }
    // Four clicks make four changes: the release of the right button does not step a second time.
    EXPECT_EQ(changes, 4);
    // At the pointer's own value there is nowhere to step.
    ASSERT_TRUE(slider.SetValue(SliderValueAt(width / 2, width, 40, 255)).has_value());
    // The SetValue above can raise a change of its own, so counting starts again after it.
    changes = 0;
    ::SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, At(width / 2, 5));
    EXPECT_EQ(changes, 0);
}

TEST_F(Controls, CandyButtonClicksWithMouseAndEnter) {
    CandyButton button;
    button.Create(m_host, 12, Place{300, 300, 1500, 450});
    button.SetCaption(L"OK");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    const HWND window = button.Hwnd();

    Click(window, 10, 10);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button but released beyond it: no click.
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    // The pressed face appears with the press, before it is known whether a click will follow.
    EXPECT_EQ(button.CurrentFace(), CandyButton::Face::Down);
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(500, 10));
    EXPECT_EQ(clicks, 1);

    ::SetFocus(window);
    ::SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    EXPECT_EQ(button.CurrentFace(), CandyButton::Face::Down);
    EXPECT_EQ(clicks, 1) << "pressing Enter only shows the pressed face";
    ::SendMessageW(window, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
    // Enter clicks on its release. The two top bits of the lParam are set, as Windows sets them
    // for every WM_KEYUP.
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(button.CurrentFace(), CandyButton::Face::Down);

    // A release without a press (Enter pressed in another window) is not a click.
    ::SendMessageW(window, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, DisabledCandyButtonRaisesNothing) {
    CandyButton button;
    button.Create(m_host, 12, Place{300, 300, 1500, 450});
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.SetEnabled(false);
    const HWND window = button.Hwnd();
    // Windows keeps real mouse input from a disabled window, but a sent message still arrives. The
    // checks below therefore show that the button itself ignores them.
    EXPECT_FALSE(::IsWindowEnabled(window));

    ::SendMessageW(window, WM_MOUSEMOVE, 0, At(10, 10));
    // A moving pointer must not light up a disabled button.
    EXPECT_EQ(button.CurrentFace(), CandyButton::Face::Up);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(button.CurrentFace(), CandyButton::Face::Up);
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(10, 10));
    ::SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    EXPECT_EQ(button.CurrentFace(), CandyButton::Face::Up);
    ::SendMessageW(window, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
    EXPECT_EQ(clicks, 0);

    button.SetEnabled(true);
    Click(window, 10, 10);
    // Exactly one click: nothing of the presses sent while the button was disabled is left over.
    EXPECT_EQ(clicks, 1);
}

// The face below the middle line starts in the colour of the current state.
TEST_F(Controls, CandyButtonFaceColours) {
    CandyButton button;
    button.Create(m_host, 12, Place{300, 300, 1500, 450});
    const HWND window = button.Hwnd();
    const int x = ClientWidth(window) / 2;
    // The middle row is sampled because the state's colour is exact only where the lower half
    // begins; a row further down need not match it.
    const int y = ClientHeight(window) / 2;
    // Each round goes from rest through hover to pressed. The leave message at its start clears
    // whatever state the round before left, and the release at 500, 500 lies beyond the button, so
    // the press ends outside it.
    for (const CandyColors* colors : {&kCandyStandard, &kCandyHotRegion}) {
        button.SetColors(*colors);
        ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(Capture(window).At(x, y), colors->up);
        ::SendMessageW(window, WM_MOUSEMOVE, 0, At(x, y));
        EXPECT_EQ(Capture(window).At(x, y), colors->hover);
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        EXPECT_EQ(Capture(window).At(x, y), colors->down);
        ::SendMessageW(window, WM_LBUTTONUP, 0, At(500, 500));
    }
    button.SetColors(kCandyStandard);
    button.SetEnabled(false);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, At(x, y));
    // Taken after a mouse move, so a disabled button that still reacted to the pointer would show
    // the hover colour here.
    const COLORREF disabled = Capture(window).At(x, y);
    EXPECT_NE(disabled, kCandyStandard.up);
    EXPECT_NE(disabled, kCandyStandard.hover);
}

TEST_F(Controls, PictureButtonShowsItsThreePictures) {
    PictureButton button;
    button.Create(m_host, 13, Place{300, 300, 480, 480});
    const HWND window = button.Hwnd();
    const int size = ClientWidth(window);
    const HDC screen = ::GetDC(nullptr);
    const auto solid = [&](COLORREF color) {
        // Made compatible with the screen and not with the new memory DC, which starts with a
        // monochrome bitmap and would give a picture without colours.
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
        const HDC dc = ::CreateCompatibleDC(screen);
        {
            // The inner block ends the guard's life before the DC is deleted below, so the guard
            // never outlives its DC.
            const SelectGuard selected(dc, bitmap);
            FillSolid(dc, RECT{0, 0, size, size}, color);
        }
        ::DeleteDC(dc);
        return bitmap;
    };
    // Each picture has a different channel set, so one pixel from the middle tells which of them
    // is drawn.
    const HBITMAP rest = solid(RGB(200, 0, 0));
    const HBITMAP hover = solid(RGB(0, 200, 0));
    const HBITMAP down = solid(RGB(0, 0, 200));
    ::ReleaseDC(nullptr, screen);
    button.SetPictures(rest, hover, down);
    button.SetTooltip(L"Settings");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    const int middle = size / 2;

    // The pointer itself stays in the screen's corner, far from the button.
    ::SetCursorPos(0, 0);
    EXPECT_EQ(Capture(window).At(middle, middle), RGB(200, 0, 0));
    ::SendMessageW(window, WM_MOUSEMOVE, 0, At(middle, middle));
    // The hover face follows from the position in the message, although the real pointer is in the
    // corner.
    EXPECT_EQ(button.CurrentFace(), PictureButton::Face::Hover);
    EXPECT_EQ(Capture(window).At(middle, middle), RGB(0, 200, 0));
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(middle, middle));
    EXPECT_EQ(Capture(window).At(middle, middle), RGB(0, 0, 200));
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(middle, middle));
    EXPECT_EQ(clicks, 1);
    // A release on the button goes back to hover, not to rest; leaving is noticed separately, by
    // the timer below.
    EXPECT_EQ(button.CurrentFace(), PictureButton::Face::Hover);

    // The leave timer finds the pointer elsewhere and puts the picture at rest back.
    for (int round = 0; round < 200 && button.CurrentFace() != PictureButton::Face::Rest; ++round) {
        ::Sleep(10);
        // The timer's message is handled only here, so sleeping alone would not change the face.
        // 200 rounds of 10 ms allow at least 2 seconds, and the loop ends as soon as the face is
        // Rest.
        PumpMessages();
    }
    EXPECT_EQ(button.CurrentFace(), PictureButton::Face::Rest);
    EXPECT_EQ(Capture(window).At(middle, middle), RGB(200, 0, 0));

    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(middle, middle));
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(size + 40, middle));
    EXPECT_EQ(clicks, 1) << "released beyond the button";

    ::DeleteObject(rest);
    ::DeleteObject(hover);
    ::DeleteObject(down);
}

namespace {

std::wstring TooltipText(const PictureButton& button) {
    wchar_t text[80] = {};
    TOOLINFOW tool{};
    // The shorter V2 size leaves out the structure's last member, which common controls older than
    // version 6 do not accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = ::GetParent(button.Hwnd());
    // The tooltip finds a tool by its owner window and id together, so both must equal what the
    // button registered: its parent and its own handle.
    tool.uId = reinterpret_cast<UINT_PTR>(button.Hwnd());
    tool.lpszText = text;
    ::SendMessageW(button.TooltipWindow(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return text;
}

} // namespace

TEST_F(Controls, PictureButtonTooltipFollowsItsText) {
    PictureButton early;
    // The text is given before any window exists, so the button has to keep it and Create has to
    // apply it.
    early.SetTooltip(L"Keyboard");
    early.Create(m_host, 13, Place{300, 300, 480, 480});
    ASSERT_NE(early.TooltipWindow(), nullptr);
    EXPECT_EQ(::SendMessageW(early.TooltipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(TooltipText(early), L"Keyboard");
    early.SetTooltip(L"Settings");
    // Still one tool: a new text changes the existing tool and does not add another.
    EXPECT_EQ(::SendMessageW(early.TooltipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(TooltipText(early), L"Settings");
}

// The pixels of the picture within a small distance of the colour: a smoothed letter's edge is not
// quite its colour, its stems are.
int PixelsNear(const Capture& picture, COLORREF colour) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF pixel = picture.At(x, y);
            // The distance is the sum of the three channel differences, 0 to 765. The channels are
            // bytes that widen to int before the subtraction, so a difference can be negative and
            // abs is needed.
            const int distance = std::abs(GetRValue(pixel) - GetRValue(colour)) +
                                 std::abs(GetGValue(pixel) - GetGValue(colour)) +
                                 std::abs(GetBValue(pixel) - GetBValue(colour));
            // Measured from black, (40, 0, 0) is 40 away and counts; (20, 20, 20) is 60 away and
            // does not.
            count += distance < 48 ? 1 : 0;
        }
    }
    return count;
}

// Its parent knows nothing of the label's colours: the label answers the static's question itself.
TEST_F(Controls, LinkLabelDrawsItsTextInItsColourOnItsBackground) {
    // Declared outside the loop so that it outlives the labels: WM_SETFONT only lends a static its
    // font, and the owner must keep it while it is in use.
    const UniqueHfont font = TahomaFont(11.25, true);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const struct {
        const char* what;
        DWORD style;
        LinkLook look;
        COLORREF absent; // the colour of another look
    } cases[] = {
        {"web address", SS_CENTER | SS_NOPREFIX, {RGB(0, 0, 255), face}, RGB(255, 0, 0)},
        {"delete option", SS_LEFT | SS_NOPREFIX, {RGB(255, 0, 0), face}, RGB(0, 0, 255)},
        {"hot edge",
         SS_CENTER | SS_CENTERIMAGE | WS_BORDER,
         {kDrawnText, kDrawnWhite},
         RGB(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its own label, because style and look are passed to Create.
        LinkLabel label;
        label.Create(m_host, 20, Place{300, 300, 1635, 345}, c.style, c.look);
        ::SendMessageW(label.Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        label.SetText(L"Website");
        const Capture picture(label.Hwnd());
        ASSERT_GT(picture.Width(), 0);
        // The opposite corners show that the background fills the whole client. The case with
        // WS_BORDER passes too, since a border lies outside the client area and is not captured.
        EXPECT_EQ(picture.At(0, 0), c.look.background);
        EXPECT_EQ(picture.At(picture.Width() - 1, picture.Height() - 1), c.look.background);
        EXPECT_GT(PixelsNear(picture, c.look.text), 10) << "no text in the label's colour";
        EXPECT_EQ(PixelsNear(picture, c.absent), 0);
    }
}

TEST_F(Controls, LinkLabelClicksWithMouseSpaceAndEnterUnderTheHand) {
    LinkLabel label;
    label.Create(m_host, 20, Place{300, 300, 1635, 345}, SS_CENTER, LinkLook{0, kDrawnWhite});
    label.SetText(L"Website");
    int clicks = 0;
    label.onClick = [&clicks] { ++clicks; };
    const HWND window = label.Hwnd();
    // The two flags allow half a keystroke, a press without a release or the reverse. The lParam
    // is the same for all keys, so only wParam tells them apart.
    const auto press = [window](WPARAM key, bool down, bool up) {
        if (down) {
            ::SendMessageW(window, WM_KEYDOWN, key, 0x00390001);
        }
        if (up) {
            ::SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0390001u));
        }
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int clicks;
    } cases[] = {
        {"the mouse", [window] { Click(window, 5, 5); }, 1},
        {"Space", [&press] { press(VK_SPACE, true, true); }, 1},
        {"Enter", [&press] { press(VK_RETURN, true, true); }, 1},
        {"Space only pressed", [&press] { press(VK_SPACE, true, false); }, 0},
        {"Enter released without its press", [&press] { press(VK_RETURN, false, true); }, 0},
        {"another key", [&press] { press('A', true, true); }, 0},
    };
    ::SetFocus(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter starts at zero in each case, so the expected numbers do not depend on the
        // rows before.
        clicks = 0;
        c.act();
        EXPECT_EQ(clicks, c.clicks);
        // The focus goes and comes back: no key stays pressed from one case to the next.
        ::SetFocus(m_host);
        ::SetFocus(window);
    }
    // Without WS_TABSTOP the Tab key would pass the label by in dialog navigation, and Space and
    // Enter could not reach it that way.
    EXPECT_NE(::GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP, 0);

    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // The arrow is set first so that a hand left from earlier cannot pass the check. TRUE tells
    // Windows that the cursor has been chosen and no further window should set one.
    EXPECT_EQ(::SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    // Loading a system cursor again returns the same shared handle, so comparing handles is
    // enough.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(Controls, StatusBarReportsThePanelClicked) {
    ucStatusBar bar;
    bar.Create(m_host, 14, Place{0, 0, 0, 330});
    // AddPanel returns the new panel's number, counted from 1; onPanelClick reports the same
    // numbers.
    EXPECT_EQ(bar.AddPanel(L"One", PanelAlignment::Left, false, false, 60), 1);
    EXPECT_EQ(bar.AddPanel(L"Two", PanelAlignment::Centre, false, false, 80), 2);
    EXPECT_EQ(bar.AddPanel(L"Three", PanelAlignment::Right, true, false), 3);
    std::wstring seen;
    bar.onClick = [&] { seen += L"click;"; };
    bar.onPanelClick = [&](int panel) { seen += L"panel " + std::to_wstring(panel) + L";"; };
    const HWND window = bar.Hwnd();

    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    ::MapWindowPoints(nullptr, m_host, reinterpret_cast<POINT*>(&bounds), 2);
    // Only the height was given to Create. The bar itself spans the host's width and sits at its
    // bottom edge; the bounds were mapped to the host's client coordinates for these comparisons.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, ClientWidth(m_host));
    EXPECT_EQ(bounds.bottom, ClientHeight(m_host));

    struct Case {
        int x;
        const wchar_t* events;
    };
    // Panel widths are scaled to the screen, so the borders must be too. At a scale of 1, panel 1
    // covers 0 to 59, x = 60 already belongs to panel 2, and x = 141 falls in panel 3, which takes
    // the rest up to the bar's last pixel.
    const int one = ScaledPixels(60);
    const int two = ScaledPixels(80);
    const Case cases[] = {
        {1, L"click;panel 1;"},
        {one - 1, L"click;panel 1;"},
        {one, L"click;panel 2;"},
        {one + two + 1, L"click;panel 3;"},
        {ClientWidth(window) - 1, L"click;panel 3;"},
    };
    for (const Case& c : cases) {
        seen.clear();
        Click(window, c.x, 5);
        EXPECT_EQ(seen, c.events) << c.x;
    }
    seen.clear();
    ::SendMessageW(window, WM_LBUTTONUP, 0, At(1, 5));
    EXPECT_EQ(seen, L"") << "a release without a press is no click";
}

TEST_F(Controls, StatusBarPanelTextsAndIcons) {
    ucStatusBar bar;
    bar.Create(m_host, 14, Place{0, 0, 0, 330});
    bar.AddPanel(L"Short", PanelAlignment::Left, false, false, 60);
    bar.AddPanel(L"", PanelAlignment::Left, true, false);

    EXPECT_EQ(bar.ShownPanelText(1), L"Short");
    // With a text PanelText sets it, without one it returns it. The full text is kept; only
    // ShownPanelText gives the shortened form.
    ASSERT_TRUE(bar.PanelText(1, L"A text much too long for sixty pixels").has_value());
    EXPECT_EQ(bar.PanelText(1), L"A text much too long for sixty pixels");
    const std::wstring shown = bar.ShownPanelText(1);
    // Ensures that size() - 3 cannot wrap below zero and that at least one letter stands before
    // the dots.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
    EXPECT_EQ(shown.substr(0, 1), L"A");
    EXPECT_LT(shown.size(), bar.PanelText(1).size());

    // The bar has panels 1 and 2, so 0 and 3 are the nearest wrong numbers on either side.
    for (const int wrong : {0, 3, -1}) {
        EXPECT_EQ(bar.PanelText(wrong, L"x").error().number, 380) << wrong;
        EXPECT_EQ(bar.PanelIcon(wrong, nullptr).error().number, 380) << wrong;
    }
    const HICON icon = ::LoadIconW(nullptr, IDI_INFORMATION);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(bar.PanelText(1, L"Working").has_value());
    // The text must fit without an icon, or a cut below would not show that the icon took the
    // room.
    ASSERT_EQ(bar.ShownPanelText(1), L"Working");
    ASSERT_TRUE(bar.PanelIcon(1, icon).has_value());
    // The icon takes room from the text: the same panel now cuts it.
    const std::wstring withIcon = bar.ShownPanelText(1);
    EXPECT_NE(withIcon, L"Working");
    EXPECT_EQ(withIcon.substr(withIcon.size() - 3), L"...");
    // A null icon removes the present one, and the text gets its room back.
    ASSERT_TRUE(bar.PanelIcon(1, nullptr).has_value());
    EXPECT_EQ(bar.ShownPanelText(1), L"Working");
}

// A window loaded again makes its bar anew and adds its panels again.
TEST_F(Controls, StatusBarMadeAgainStartsWithoutThePanelsOfItsFormerWindow) {
    ucStatusBar bar;
    bar.Create(m_host, 14, Place{0, 0, 0, 330});
    bar.AddPanel(L"Caps Lock is off");
    bar.AddPanel(L"0");
    ::DestroyWindow(m_host);
    // Destroying the old host took the bar's window with it, while the bar object lives on. The
    // new host goes into m_host so that TearDown destroys it.
    m_host = CreateControlHost(200, 200, 400, 300);
    ASSERT_NE(m_host, nullptr);

    bar.Create(m_host, 14, Place{0, 0, 0, 330});
    EXPECT_EQ(bar.PanelCount(), 0);
    // Panels kept from the former window would make this one number 3.
    EXPECT_EQ(bar.AddPanel(L"Caps Lock is on"), 1);
    EXPECT_EQ(bar.PanelText(1), L"Caps Lock is on");
}

TEST_F(Controls, FitTextCutsOnlyWhatDoesNotFit) {
    const HDC dc = ::GetDC(m_host);
    ASSERT_NE(dc, nullptr);
    {
        // FitText and the measurements here use the font selected in this DC, so their widths can
        // be compared. The block ends the guard's life before the DC is released.
        const SelectGuard font(dc, DrawnDefaultFont());
        const std::wstring text = L"Encrypting C:\\Documents\\Report.txt";
        SIZE whole{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &whole);
        // The limit is inclusive: a text exactly as wide as the room is returned uncut.
        EXPECT_EQ(FitText(dc, text, whole.cx), text);
        EXPECT_EQ(FitText(dc, L"", 0), L"");
        for (const int width :
             {static_cast<int>(whole.cx) - 1, static_cast<int>(whole.cx) / 2, 30}) {
            const std::wstring cut = FitText(dc, text, width);
            SIZE size{};
            ::GetTextExtentPoint32W(dc, cut.c_str(), static_cast<int>(cut.size()), &size);
            // The dots count towards the width, so the cut text with its dots must still fit.
            EXPECT_LE(size.cx, width) << width;
            EXPECT_EQ(cut.substr(cut.size() - 3), L"...") << width;
            // What stands before the dots must be the unchanged beginning of the text.
            EXPECT_EQ(text.substr(0, cut.size() - 3), cut.substr(0, cut.size() - 3)) << width;
        }
    }
    ::ReleaseDC(m_host, dc);
}

namespace {

LOGFONTW Description(HFONT font) {
    LOGFONTW face{};
    // GetObjectW returns the number of bytes it stored; a full LOGFONTW shows that the handle is a
    // font and that each field was filled.
    EXPECT_EQ(::GetObjectW(font, sizeof(face), &face), static_cast<int>(sizeof(face)));
    return face;
}

} // namespace

// The windows' sizes are in points; the character height follows the screen's DPI, rounded to the
// nearest pixel, as MulDiv rounds hundredths of a point.
TEST(TahomaFont, SizesWeightsAndQualityAtTheScreensDpi) {
    const struct {
        // Whole hundredths keep the sizes exact for MulDiv: 825 is 8.25 points.
        int hundredthsOfPoint;
        bool bold;
    } cases[] = {{825, false}, {825, true}, {900, false}, {975, true}, {1125, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredthsOfPoint);
        // Dividing by 100.0 keeps the fraction; integer division would turn 825 into 8.
        const UniqueHfont font = TahomaFont(c.hundredthsOfPoint / 100.0, c.bold);
        ASSERT_TRUE(font);
        const LOGFONTW face = Description(font.get());
        // 7200 is 72 points to the inch times the hundredths: 825 at 96 DPI is 825 * 96 / 7200 =
        // 11, so lfHeight is -11. The minus sign asks for the height of the characters and not of
        // the whole cell.
        EXPECT_EQ(face.lfHeight, -::MulDiv(c.hundredthsOfPoint, ScreenDpiY(), 7200));
        EXPECT_EQ(face.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(face.lfQuality, DEFAULT_QUALITY);
        EXPECT_EQ(face.lfCharSet, DEFAULT_CHARSET);
        EXPECT_STREQ(face.lfFaceName, L"Tahoma");
    }

    // The drawn controls' shared font is the same Tahoma 8.25, smoothed with ClearType.
    const LOGFONTW drawn = Description(DrawnDefaultFont());
    // The temporary font lives until the end of this statement, long enough for its description to
    // be copied.
    const LOGFONTW dialogs = Description(TahomaFont(8.25, false).get());
    EXPECT_EQ(drawn.lfHeight, dialogs.lfHeight);
    EXPECT_EQ(drawn.lfWeight, FW_NORMAL);
    EXPECT_EQ(drawn.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_STREQ(drawn.lfFaceName, L"Tahoma");
}
