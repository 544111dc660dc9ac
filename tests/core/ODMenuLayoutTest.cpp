// The owner-drawn menus' platform-free rules: colour names, store keys, caption forms and the
// measuring arithmetic, as tables of cases.
#include "core/rules/ODMenuLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Red goes in the low byte, green in the second and blue in the third, so Rgb(58, 110, 165) is
// 0xA56E3A. Nothing is masked: a component above 255 would spill into its neighbour.
constexpr MenuRgb Rgb(unsigned red, unsigned green, unsigned blue) {
    return red | (green << 8) | (blue << 16);
}

// The last two rows show that a name must match in full: a trailing blank is not trimmed and a
// shortened name does not count. Black is also the proper colour of several known names, so a
// result of black does not tell whether the name was known.
TEST(MenuColour, NamesAreLookedUpIgnoringCaseAndUnknownNamesGiveBlack) {
    const struct {
        const wchar_t* name;
        MenuRgb colour;
    } cases[] = {
        {L"body", Rgb(58, 110, 165)},         {L"Selected", Rgb(186, 186, 204)},
        {L"SelectedText", Rgb(0, 0, 0)},      {L"GeneralText", Rgb(0, 0, 0)},
        {L"BorderColor", Rgb(85, 85, 118)},   {L"table1bg", Rgb(223, 223, 223)},
        {L"TABLE2BG", Rgb(241, 241, 241)},    {L"headingBG", Rgb(128, 128, 166)},
        {L"headingtext", Rgb(231, 231, 255)}, {L"menubg", Rgb(255, 255, 255)},
        {L"MenuBg", Rgb(255, 255, 255)},      {L"MENUBG", Rgb(255, 255, 255)},
        {L"menutext", Rgb(0, 0, 0)},          {L"", Rgb(0, 0, 0)},
        {L"menubg ", Rgb(0, 0, 0)},           {L"selectedtex", Rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuColour(c.name), c.colour) << c.name;
    }
    // The table compares against Rgb, so these two checks pin the byte order with plain numbers.
    // Selected has 186 for red and 204 for blue, which makes a swap of the two show.
    EXPECT_EQ(MenuColour(L"Selected") & 0xFF, 186u) << "red in the low byte";
    EXPECT_EQ(MenuColour(L"body") >> 16, 165u) << "blue in the third byte";
}

TEST(CaptionStoreKey, IsMTheIdentifierADashAndTheWindowInDecimal) {
    EXPECT_EQ(CaptionStoreKey(2001, 1234), L"M2001-1234");
    EXPECT_EQ(CaptionStoreKey(0, 0), L"M0-0");
    EXPECT_EQ(CaptionStoreKey(666, 65538), L"M666-65538");
    // Without the dash both keys would read M1234, and two different menu entries would share one
    // stored caption.
    EXPECT_NE(CaptionStoreKey(12, 34), CaptionStoreKey(1, 234)) << "the dash keeps them apart";
}

TEST(MenuCaption, TheShortcutFollowsTheFirstTabAndIsMeasuredAfterABlank) {
    const struct {
        const wchar_t* stored;
        const wchar_t* caption;
        const wchar_t* shortcut;
        const wchar_t* measured;
    } cases[] = {
        {L"Open\tCtrl+O", L"Open", L"Ctrl+O", L"Open Ctrl+O"},
        {L"Settings", L"Settings", L"", L"Settings"},
        {L"", L"", L"", L""},
        {L"\tF1", L"", L"F1", L" F1"},
        {L"a\tb\tc", L"a", L"b\tc", L"a b c"},
    };
    // Only the first tab splits. In the last row the shortcut keeps its second tab, "b\tc", while
    // the measured text turns both tabs into blanks, "a b c".
    for (const auto& c : cases) {
        const SplitCaption split = SplitAtTab(c.stored);
        EXPECT_EQ(split.caption, c.caption);
        EXPECT_EQ(split.shortcut, c.shortcut);
        EXPECT_EQ(MeasuredText(c.stored), c.measured);
    }
}

// One bar is dropped at most, so "||x" still shows a bar. A bar further in, as in "a|b", is
// ordinary text, and a lone bar opens a column with an empty caption.
TEST(MenuCaption, ALeadingBarStartsANewColumnAndIsDropped) {
    const struct {
        const wchar_t* raw;
        const wchar_t* caption;
        bool newColumn;
    } cases[] = {
        {L"|Second", L"Second", true}, {L"||x", L"|x", true},   {L"|", L"", true},
        {L"Plain", L"Plain", false},   {L"a|b", L"a|b", false}, {L"", L"", false},
    };
    for (const auto& c : cases) {
        const OpeningCaption opening = ReadOpeningCaption(c.raw);
        EXPECT_EQ(opening.caption, c.caption);
        EXPECT_EQ(opening.newColumn, c.newColumn);
    }
}

TEST(MenuMeasure, ItemsGetThePictureColumnAndSixExtraAndTheTallerOfTextAndPicture) {
    const struct {
        int textWidth, textHeight, pictureHeight;
        bool bar;
        int width, height;
    } cases[] = {
        {50, 16, 0, false, 76, 22},  // no picture: the column stays
        {50, 12, 16, false, 76, 22}, // the picture is taller
        {50, 19, 16, false, 76, 25}, // the text is taller
        {50, 16, 0, true, 56, 22},   // bar items have no column
        {0, 0, 0, false, 26, 6},     // a separator
    };
    for (const auto& c : cases) {
        // A default MenuGeometry has to hold the values for 96 dots per inch, since the expected
        // sizes rest on them: width 50 + 20 + 6 = 76, or 50 + 6 = 56 in a bar, and height max(19,
        // 16) + 6 = 25.
        const ItemSize size =
            MeasuredItemSize(c.textWidth, c.textHeight, c.pictureHeight, c.bar, MenuGeometry{});
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(MenuMeasure, TheGeometryGrowsWithTheScreenAndIsUnchangedAtNinetySix) {
    const struct {
        int dpi;
        int column, pictureLeft, captionLeft, shortcutMargin, extra, inset, gap;
    } cases[] = {
        {96, 20, 2, 26, 10, 6, 5, 4},  {120, 25, 3, 33, 13, 8, 6, 5}, // halves round away from zero
        {144, 30, 3, 39, 15, 9, 8, 6}, {192, 40, 4, 52, 20, 12, 10, 8},
        {0, 20, 2, 26, 10, 6, 5, 4}, // an unreadable resolution counts as the normal one
    };
    for (const auto& c : cases) {
        // Each length is its value at 96 times dpi / 96, rounded: at 120 the picture's left edge 2
        // becomes 2.5 and so 3, the inset 5 becomes 6.25 and so 6.
        const MenuGeometry g = MenuGeometryFor(c.dpi);
        EXPECT_EQ(g.pictureColumnWidth, c.column) << c.dpi;
        EXPECT_EQ(g.pictureLeft, c.pictureLeft) << c.dpi;
        EXPECT_EQ(g.captionLeft, c.captionLeft) << c.dpi;
        EXPECT_EQ(g.shortcutRightMargin, c.shortcutMargin) << c.dpi;
        EXPECT_EQ(g.measureExtra, c.extra) << c.dpi;
        EXPECT_EQ(g.separatorInset, c.inset) << c.dpi;
        EXPECT_EQ(g.columnGap, c.gap) << c.dpi;
    }
    // A 16-pixel picture at 144 dots per inch sits in its column as at 96: 2 pixels of the 20
    // at 96 become 3 of the 30, and the measured item fits the larger picture.
    const MenuGeometry large = MenuGeometryFor(144);
    // Text and picture sizes must come in already scaled, as only the geometry's own lengths are
    // added to them. Here the picture's 24 beats the text's 17, and the extra is 9 instead of 6.
    const ItemSize item = MeasuredItemSize(60, 17, MenuPixels(16, 144), false, large);
    EXPECT_EQ(item.width, 60 + 30 + 9);
    EXPECT_EQ(item.height, 24 + 9);
}

// The number is the picture's times 100 plus the size, so 101 at 20 gives 10120. That leaves two
// digits for the size: 100 would carry 101 over to 10200. Zero is the answer wherever no valid
// number exists.
TEST(MenuPictures, LargerDrawingsHaveNumbersOfTheirOwnWithinTheResourceRange) {
    EXPECT_EQ(SizedPictureResource(101, 20), 10120);
    EXPECT_EQ(SizedPictureResource(104, 24), 10424);
    EXPECT_EQ(SizedPictureResource(655, 35), 65535);
    EXPECT_EQ(SizedPictureResource(655, 36), 0);  // past the largest identifier
    EXPECT_EQ(SizedPictureResource(101, 100), 0); // the size would run into the number
    EXPECT_EQ(SizedPictureResource(0, 24), 0);
    EXPECT_EQ(SizedPictureResource(101, 0), 0);
}

TEST(MenuMeasure, TheSeparatorLineIsHalfwayAndTheFontHeightComesFromPoints) {
    // All three results equal (height - 1) / 2 in whole numbers. Heights 6 and 9 are those of an
    // empty item measured at 96 and at 144 dots per inch.
    EXPECT_EQ(SeparatorLineY(6), 2);
    EXPECT_EQ(SeparatorLineY(9), 4);
    EXPECT_EQ(SeparatorLineY(22), 10);
    // The results are four thirds of the height's magnitude, rounded to the nearest: 11 gives
    // 14.67 and so 15, 13 gives 17.33 and so 17.
    EXPECT_EQ(MenuFontCellHeight(-12), 16);
    EXPECT_EQ(MenuFontCellHeight(-11), 15);
    // The system's 8-point menu font at 120 and 144 dots per inch: the cell grows as the screen
    // does (15 at 96), not with its square.
    EXPECT_EQ(MenuFontCellHeight(-13), 17);
    EXPECT_EQ(MenuFontCellHeight(-16), 21);
    EXPECT_EQ(MenuFontCellHeight(-17), 23);
}

TEST(PictureRegistry, TheFirstListOfACaptionStays) {
    PictureRegistry registry;
    EXPECT_EQ(registry.Find(L"Settings"), nullptr);
    EXPECT_TRUE(registry.Add(L"Settings", {101}));
    // A refused Add must leave the stored list alone, which the later look-up of {101} confirms;
    // the return value is how a caller learns that its list was not taken.
    EXPECT_FALSE(registry.Add(L"Settings", {104}));
    EXPECT_TRUE(registry.Add(L"Einstellungen", {101, 105}));
    // This has to stop the test on failure, because the next lines dereference what Find returns.
    ASSERT_NE(registry.Find(L"Settings"), nullptr);
    EXPECT_EQ(*registry.Find(L"Settings"), std::vector<int>{101});
    EXPECT_EQ(*registry.Find(L"Einstellungen"), (std::vector<int>{101, 105}));
    // Captions are matched with their case, unlike the colour names above.
    EXPECT_EQ(registry.Find(L"settings"), nullptr);
    // Two captions were accepted; the refused second list does not count.
    EXPECT_EQ(registry.Size(), 2u);
}

} // namespace
