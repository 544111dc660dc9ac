// The owner-drawn menus under Wine and Xvfb: attaching and detaching, the picture registry, popups
// converted as they open, item sizes, items drawn into a memory device context, and the drop
// zone's pictures following a change of language through the chooser.
#include "base/FormRegistry.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/menus/modODMenus.h"
#include "program/SubMain.h"
#include "res/resource.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Most of the tests here send a window the messages that Windows would send for a menu, then check
// the results without opening a menu on screen. MakeWindow and MakePopup supply the window and
// items, WM_INITMENUPOPUP converts the items to owner-drawn ones, Measure and Draw send the size
// and paint requests, and Canvas holds the painted pixels for comparison. The registries of
// captions and pictures are shared by the attached windows and end with the last detach, so a test
// must detach what it attached before the next one starts. The last test goes through the
// program's real start and language chooser instead.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Black is both the colour of unpainted canvas and the expected colour of captions, so finding it
// proves a caption only inside an area whose background has been painted.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelected = RGB(186, 186, 204);
// Window property in which attaching keeps the window's previous procedure; it is gone again after
// detaching.
constexpr const wchar_t* kProperty = L"ODMenuOrigProc";

// The identifiers are not zero, because the separator is appended with 0 and is addressed by that
// number.
constexpr UINT kIdOpen = 11;
constexpr UINT kIdColumn = 12;
constexpr UINT kIdStar = 13;
constexpr UINT kIdPlain = 14;

// The class is registered once through the static initialiser, since registering the same name
// twice fails. The window is created without WS_VISIBLE, so it stays hidden, and the caller has to
// destroy it.
HWND MakeWindow() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MenusTestWindow";
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return ::CreateWindowExW(0, L"MenusTestWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                             nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// Reads the procedure currently installed, so that a test can compare it before attaching, while
// attached and after detaching.
WNDPROC ProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
}

// Open, a separator, a caption that starts a new column, the star and a plain item.
HMENU MakePopup() {
    // The popup belongs to no window or bar, so destroying a window does not free it and the
    // caller has to call DestroyMenu.
    const HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, kIdOpen, L"Open\tCtrl+O");
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(popup, MF_STRING, kIdColumn, L"|Second");
    ::AppendMenuW(popup, MF_STRING, kIdStar, L"Star");
    ::AppendMenuW(popup, MF_STRING, kIdPlain, L"Plain");
    return popup;
}

// Looks the item up by position, because attaching can change identifiers. The returned dwTypeData
// points into the caller's string, so read the caption from text and not from the structure.
MENUITEMINFOW ItemAt(HMENU menu, UINT position, std::wstring& text) {
    text.assign(128, L'\0');
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    // The type and the string are asked for with separate flags, so the caption can still be read
    // once the item is owner-drawn.
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    item.dwTypeData = text.data();
    // One character less than the buffer, which leaves room for the terminator. The buffer starts
    // zeroed, so the length taken below is 0 if the call fails.
    item.cch = 127;
    EXPECT_TRUE(::GetMenuItemInfoW(menu, position, TRUE, &item));
    text.resize(std::wcslen(text.c_str()));
    return item;
}

// A 32-bit memory picture to draw into, filled black first so untouched pixels show.
class Canvas {
  public:
    Canvas(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height stores the rows from the top down.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The bitmap that came with the device context is remembered, because ours must be
        // selected out again before it can be deleted.
        m_previous = ::SelectObject(m_dc, m_bitmap);
        RECT whole{0, 0, width, height};
        ::FillRect(m_dc, &whole, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    // The order matters: a bitmap still selected into a device context cannot be deleted, so the
    // old one goes back first.
    ~Canvas() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // A copy would release the same device context and bitmap a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool Holds(const RECT& area, COLORREF colour) const {
        // Right and bottom are exclusive, as in GDI: RECT{190, 0, 200, 20} looks at x from 190 to
        // 199. Outside the canvas GetPixel gives CLR_INVALID, which equals no RGB colour, so an
        // area that is too large finds nothing extra.
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (At(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A pixel of a bitmap resource of this program.
COLORREF ResourcePixel(int resource, int x, int y) {
    // With size 0 by 0 and no flags the bitmap is loaded at its own size, so x and y are the
    // resource's own pixels.
    const HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, 0));
    EXPECT_NE(bitmap, nullptr);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return pixel;
}

// Paints one item by sending WM_DRAWITEM straight to the window's procedure; the pixels are ready
// when the call returns. itemData stays 0, which marks a popup item, so bar items need a structure
// of their own.
void Draw(HWND window, HMENU menu, Canvas& canvas, UINT id, RECT place, UINT state) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = id;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    // For menus this field carries the menu handle, not a window, hence the cast.
    draw.hwndItem = reinterpret_cast<HWND>(menu);
    draw.hDC = canvas.Dc();
    draw.rcItem = place;
    EXPECT_EQ(::SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), 0);
}

// Asks for an item's size as Windows does before showing a popup. The procedure writes width and
// height into the structure, and itemData stays 0 as in Draw.
SIZE Measure(HWND window, UINT id) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = id;
    EXPECT_EQ(::SendMessageW(window, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 0);
    return SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
}

// The extent of a text in the menu font as the menus choose it: the system menu font by a cell
// height of its height with the sign reversed, in points at 96 dots per inch (the system's height
// carries the screen's resolution already).
SIZE MenuTextExtent(HWND window, const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    LOGFONTW font = metrics.lfMenuFont;
    // A negative lfHeight means character height and a positive one cell height, so the sign
    // changes the font's size as well. For example, -12 becomes 12 * 96 / 72 = 16, and -11 becomes
    // 14.67, rounded to 15.
    font.lfHeight = static_cast<LONG>(std::lround(-font.lfHeight * 96 / 72.0));
    EXPECT_GT(font.lfHeight, 0);
    const HFONT handle = ::CreateFontIndirectW(&font);
    const HDC dc = ::GetDC(window);
    // The font is selected out again before it is deleted, and the window's device context goes
    // back with ReleaseDC because it was borrowed, not created.
    const HGDIOBJ previous = ::SelectObject(dc, handle);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    ::DeleteObject(handle);
    return extent;
}

// A plain window with the menu drawing attached and the popup converted as if it opened.
class MenuWindow : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. The zero lParam of the
    // message says that the popup is not the system menu, which would be left unconverted.
    void SetUp() override {
        ASSERT_FALSE(Forms().AnyLoadedBesides(nullptr)) << "a form would keep the registries";
        m_window = MakeWindow();
        ASSERT_NE(m_window, nullptr);
        AttachMenuDrawing(m_window, false);
        ASSERT_TRUE(MenuDrawingActive());
        m_popup = MakePopup();
        ::SendMessageW(m_window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_popup), 0);
    }
    // Detaching comes first, while the window still exists. The final check shows that no other
    // window is still attached, so captions and pictures of one test cannot reach the next.
    void TearDown() override {
        DetachMenuDrawing(m_window);
        ::DestroyWindow(m_window);
        ::DestroyMenu(m_popup);
        EXPECT_FALSE(MenuDrawingActive());
    }

    HWND m_window = nullptr;
    HMENU m_popup = nullptr;
};

TEST(MenuDrawingLifecycle, TheRegistriesLiveFromTheFirstAttachUntilTheLastWindowDetaches) {
    ASSERT_FALSE(Forms().AnyLoadedBesides(nullptr));
    const HWND first = MakeWindow();
    const HWND second = MakeWindow();
    // Taken before attaching, as the value that the property must hold and that detaching must put
    // back.
    const WNDPROC original = ProcOf(first);
    EXPECT_FALSE(MenuDrawingActive());
    EXPECT_FALSE(RegisterMenuPicture(L"Early", {IDB_MENU_SETTINGS})) << "no registry yet";

    AttachMenuDrawing(first, true);
    EXPECT_TRUE(MenuDrawingActive());
    EXPECT_NE(ProcOf(first), original);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetPropW(first, kProperty)), original);
    // A second attach of the same window must not make the menu procedure its own predecessor.
    AttachMenuDrawing(first, true);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetPropW(first, kProperty)), original);
    AttachMenuDrawing(second, false);
    // Registered while both windows are attached, to show below that the picture outlives the
    // first detach but not the second.
    EXPECT_TRUE(RegisterMenuPicture(L"Kept", {IDB_MENU_EXIT}));

    DetachMenuDrawing(first);
    EXPECT_EQ(ProcOf(first), original);
    EXPECT_EQ(::GetPropW(first, kProperty), nullptr);
    EXPECT_TRUE(MenuDrawingActive()) << "the second window still draws its menus";
    EXPECT_EQ(MenuPictures(L"Kept"), std::vector<int>{IDB_MENU_EXIT});
    EXPECT_NE(::GetPropW(second, kProperty), nullptr);

    DetachMenuDrawing(second);
    EXPECT_FALSE(MenuDrawingActive());
    EXPECT_EQ(ProcOf(second), original);
    EXPECT_TRUE(MenuPictures(L"Kept").empty());

    // A window destroyed while attached leaves no place behind that would keep the registries.
    AttachMenuDrawing(first, false);
    ::DestroyWindow(first);
    // Had the destroyed first window still been counted, detaching the second would not be the
    // last detach and the drawing would stay active.
    AttachMenuDrawing(second, false);
    DetachMenuDrawing(second);
    EXPECT_FALSE(MenuDrawingActive());
    ::DestroyWindow(second);
}

TEST_F(MenuWindow, TheFirstRegistrationOfACaptionWins) {
    EXPECT_TRUE(RegisterMenuPicture(L"Star", {IDB_MENU_FAVOURITES}));
    // The second registration returns false and changes nothing, as the lookup below confirms.
    EXPECT_FALSE(RegisterMenuPicture(L"Star", {IDB_MENU_EXIT}));
    EXPECT_TRUE(RegisterMenuPicture(L"Open", {IDB_MENU_SETTINGS, IDB_MENU_INFO}));
    EXPECT_EQ(MenuPictures(L"Star"), std::vector<int>{IDB_MENU_FAVOURITES});
    // A caption can have several pictures, and they come back in the order in which they were
    // registered.
    EXPECT_EQ(MenuPictures(L"Open"), (std::vector<int>{IDB_MENU_SETTINGS, IDB_MENU_INFO}));
    EXPECT_TRUE(MenuPictures(L"star").empty()) << "captions are compared exactly";
}

TEST_F(MenuWindow, AnOpeningPopupBecomesOwnerDrawnAndItsCaptionsAreStoredPerWindow) {
    std::wstring text;
    const MENUITEMINFOW open = ItemAt(m_popup, 0, text);
    EXPECT_NE(open.fType & MFT_OWNERDRAW, 0u);
    EXPECT_EQ(StoredMenuCaption(m_window, kIdOpen), L"Open\tCtrl+O");

    const MENUITEMINFOW separator = ItemAt(m_popup, 1, text);
    EXPECT_NE(separator.fType & MFT_SEPARATOR, 0u) << "other type bits are kept";
    EXPECT_NE(separator.fType & MFT_OWNERDRAW, 0u);

    // The leading bar in "|Second" is a marker: the conversion turns it into the column break flag
    // and removes it from both the item's text and the stored caption.
    const MENUITEMINFOW column = ItemAt(m_popup, 2, text);
    EXPECT_NE(column.fType & MFT_MENUBREAK, 0u);
    EXPECT_EQ(text, L"Second");
    EXPECT_EQ(StoredMenuCaption(m_window, kIdColumn), L"Second");

    // Another window's store entry for the same identifier is its own; the system menu stays.
    const HWND other = MakeWindow();
    AttachMenuDrawing(other, false);
    const HMENU otherPopup = ::CreatePopupMenu();
    ::AppendMenuW(otherPopup, MF_STRING, kIdOpen, L"Elsewhere");
    ::SendMessageW(other, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(otherPopup), MAKELPARAM(0, 1));
    // The high word of lParam was 1, which means the system menu, so the item is neither converted
    // nor stored. The same message with 0 converts it.
    EXPECT_EQ(ItemAt(otherPopup, 0, text).fType & MFT_OWNERDRAW, 0u);
    EXPECT_FALSE(StoredMenuCaption(other, kIdOpen).has_value());
    ::SendMessageW(other, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(otherPopup), 0);
    EXPECT_EQ(StoredMenuCaption(other, kIdOpen), L"Elsewhere");
    EXPECT_EQ(StoredMenuCaption(m_window, kIdOpen), L"Open\tCtrl+O");

    // The marker is gone for good, and a caption changed after the first opening (a new
    // language) is read again from the owner-drawn item at the next one.
    std::wstring changed = L"Opened\tCtrl+P";
    MENUITEMINFOW caption{};
    caption.cbSize = sizeof(caption);
    // Changing only the string leaves the type bits alone, so the item is still owner-drawn when
    // the popup opens again.
    caption.fMask = MIIM_STRING;
    caption.dwTypeData = changed.data();
    ASSERT_TRUE(::SetMenuItemInfoW(m_popup, kIdOpen, FALSE, &caption));
    ::SendMessageW(m_window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_popup), 0);
    EXPECT_EQ(StoredMenuCaption(m_window, kIdColumn), L"Second");
    // The text no longer has its marker at the second opening, so the break flag has to survive
    // from the first conversion; otherwise the column would be lost.
    EXPECT_EQ(ItemAt(m_popup, 2, text).fType & MFT_MENUBREAK, static_cast<UINT>(MFT_MENUBREAK));
    EXPECT_EQ(StoredMenuCaption(m_window, kIdOpen), L"Opened\tCtrl+P");
    // The fixture knows nothing of this window; left attached, it would make the check in TearDown
    // fail.
    DetachMenuDrawing(other);
    ::DestroyWindow(other);
    ::DestroyMenu(otherPopup);
}

TEST_F(MenuWindow, ItemsAreMeasuredWithThePictureColumnAndTheShortcutAfterABlank) {
    ASSERT_TRUE(RegisterMenuPicture(L"Star", {IDB_MENU_FAVOURITES}));
    const SIZE plainText = MenuTextExtent(m_window, L"Plain");
    // The extra 26 pixels match the x position at which captions are drawn. A text of 30 by 13
    // pixels therefore gives an item of 56 by 19.
    EXPECT_EQ(Measure(m_window, kIdPlain).cx, plainText.cx + 26);
    EXPECT_EQ(Measure(m_window, kIdPlain).cy, plainText.cy + 6);

    // The tab is measured as one blank, so caption and shortcut count as a single text.
    const SIZE withShortcut = MenuTextExtent(m_window, L"Open Ctrl+O");
    EXPECT_EQ(Measure(m_window, kIdOpen).cx, withShortcut.cx + 26);

    const SIZE starText = MenuTextExtent(m_window, L"Star");
    const SIZE star = Measure(m_window, kIdStar);
    EXPECT_EQ(star.cx, starText.cx + 26);
    // A picture needs at least 16 pixels: a text 13 high gives 16 + 6 = 22, while a text 18 high
    // gives 24.
    EXPECT_EQ(star.cy, std::max<LONG>(starText.cy, 16) + 6);

    // Texts applied before any language is loaded are empty; they must not reach the separators.
    EXPECT_FALSE(RegisterMenuPicture(L"", {IDB_MENU_SETTINGS}));
    // Identifier 0 reaches the separator. With neither text nor picture the fixed amounts remain;
    // a picture found for it would raise the height to at least 16 + 6 = 22.
    const SIZE separator = Measure(m_window, 0);
    EXPECT_EQ(separator.cx, 26);
    EXPECT_EQ(separator.cy, 6);
}

TEST_F(MenuWindow, TheBackgroundPatternRunsOnFromTheMenusOriginAndSeparatorsAreOnlyAnEtchedLine) {
    SetMenuBackground(true, IDB_MENU_BACKGROUND);
    // The checks below need a background picture that is coloured near its left edge and white
    // further right, so both places are confirmed first.
    const COLORREF band = ResourcePixel(IDB_MENU_BACKGROUND, 5, 5);
    ASSERT_NE(band, kWhite);
    ASSERT_EQ(ResourcePixel(IDB_MENU_BACKGROUND, 100, 5), kWhite);

    Canvas canvas(200, 60);
    Draw(m_window, m_popup, canvas, 0, RECT{0, 0, 150, 9}, 0);
    EXPECT_EQ(canvas.At(10, 0), band);
    EXPECT_EQ(canvas.At(2, 4), band) << "the line is inset 5 pixels";
    // The item is 9 high, so the line lies at 9 / 2 = 4, with the light row directly below it.
    EXPECT_EQ(canvas.At(20, 4), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(20, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The line stops 5 pixels before the right edge, at x = 145, so x = 147 shows plain
    // background.
    EXPECT_EQ(canvas.At(147, 4), kWhite);
    EXPECT_EQ(canvas.At(100, 8), kWhite);

    // An item of the second column starts right of the band: the pattern follows the menu, and
    // the gap of 4 pixels left of the item is filled too.
    Draw(m_window, m_popup, canvas, kIdColumn, RECT{40, 20, 190, 40}, 0);
    // A pattern starting at the item would show its coloured band here, at 41 - 40 = 1. White
    // shows that it is counted from the menu's left edge.
    EXPECT_EQ(canvas.At(41, 21), kWhite);
    EXPECT_EQ(canvas.At(37, 21), kWhite);
    EXPECT_EQ(canvas.At(35, 21), kBlack) << "nothing further left";
    // The area starts at 40 + 26 = 66 and lies inside the painted item, so black here is text and
    // not empty canvas.
    EXPECT_TRUE(canvas.Holds(RECT{66, 20, 190, 40}, kBlack)) << "the caption";

    // The plain background colour without the flag.
    SetMenuBackground(false, IDB_MENU_BACKGROUND);
    Draw(m_window, m_popup, canvas, 0, RECT{0, 40, 150, 49}, 0);
    EXPECT_EQ(canvas.At(10, 40), kWhite);
}

TEST_F(MenuWindow, APictureSitsInItsColumnAndASelectedItemIsHighlightedWithAnEdge) {
    SetMenuBackground(true, IDB_MENU_BACKGROUND);
    ASSERT_TRUE(RegisterMenuPicture(L"Star", {IDB_MENU_FAVOURITES}));
    const COLORREF band = ResourcePixel(IDB_MENU_BACKGROUND, 5, 5);
    const COLORREF starMiddle = ResourcePixel(IDB_MENU_FAVOURITES, 8, 8);
    ASSERT_EQ(ResourcePixel(IDB_MENU_FAVOURITES, 0, 0), kWhite) << "white marks the background";
    ASSERT_NE(starMiddle, kWhite);

    Canvas canvas(150, 80);
    Draw(m_window, m_popup, canvas, kIdStar, RECT{0, 0, 150, 20}, 0);
    // The picture is 16 high in an item of 20, so it starts at (20 - 16) / 2 = 2; its middle pixel
    // at 8, 8 lands on 10, 10.
    EXPECT_EQ(canvas.At(2 + 8, 2 + 8), starMiddle) << "at x = 2, centred vertically";
    // The picture's corner is white, yet the band shows here, so white pixels are left out when
    // the picture is drawn.
    EXPECT_EQ(canvas.At(2, 2), band);
    EXPECT_EQ(canvas.At(140, 1), kWhite);
    EXPECT_TRUE(canvas.Holds(RECT{26, 0, 150, 20}, kBlack)) << "the caption";

    Draw(m_window, m_popup, canvas, kIdStar, RECT{0, 20, 150, 40}, ODS_SELECTED);
    EXPECT_EQ(canvas.At(140, 21), kSelected);
    // The picture column takes x from 0 to 19 with its edge, and the highlight begins at 20.
    EXPECT_EQ(canvas.At(20, 30), kSelected) << "the highlight starts at the column's edge";
    EXPECT_EQ(canvas.At(19, 30), ::GetSysColor(COLOR_BTNSHADOW)) << "the column's raised edge";
    EXPECT_EQ(canvas.At(0, 30), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(2 + 8, 22 + 8), starMiddle);

    // Without a picture the highlight covers the whole item; disabled, nothing is highlighted.
    Draw(m_window, m_popup, canvas, kIdPlain, RECT{0, 40, 150, 60}, ODS_SELECTED);
    // At x = 1 this would be the picture column; an item without a picture is highlighted there
    // too.
    EXPECT_EQ(canvas.At(1, 41), kSelected);
    Draw(m_window, m_popup, canvas, kIdStar, RECT{0, 60, 150, 80}, ODS_SELECTED | ODS_GRAYED);
    // The grey state outweighs the selection, although both bits are set.
    EXPECT_EQ(canvas.At(140, 61), kWhite);
    EXPECT_FALSE(canvas.Holds(RECT{26, 60, 150, 80}, kBlack)) << "grey, embossed text";
    EXPECT_TRUE(canvas.Holds(RECT{26, 60, 150, 80}, ::GetSysColor(COLOR_3DSHADOW)));
}

TEST_F(MenuWindow, TheShortcutEndsTenPixelsBeforeTheRightEdge) {
    Canvas canvas(200, 20);
    Draw(m_window, m_popup, canvas, kIdOpen, RECT{0, 0, 200, 20}, 0);
    // In an item 200 wide the shortcut ends at 200 - 10 = 190.
    EXPECT_FALSE(canvas.Holds(RECT{190, 0, 200, 20}, kBlack));
    EXPECT_TRUE(canvas.Holds(RECT{170, 0, 190, 20}, kBlack)) << "right-aligned";
    EXPECT_TRUE(canvas.Holds(RECT{26, 0, 60, 20}, kBlack)) << "the caption at x = 26";
    // The picture column stays free of text. As the canvas starts black, this also shows that the
    // background was painted there.
    EXPECT_FALSE(canvas.Holds(RECT{0, 0, 26, 20}, kBlack));
}

TEST(MenuBar, AttachingWithConvertBarRenumbersTheBarItemsAndDrawsThemPlainWithoutAPictureColumn) {
    ASSERT_FALSE(Forms().AnyLoadedBesides(nullptr));
    const HWND window = MakeWindow();
    const HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), L"File");
    ::AppendMenuW(bar, MF_STRING | MF_GRAYED, 40, L"Help");
    // From here the window owns the bar and the bar owns its popup, so destroying the window frees
    // both.
    ASSERT_TRUE(::SetMenu(window, bar));
    AttachMenuDrawing(window, true);

    std::wstring text;
    const MENUITEMINFOW file = ItemAt(bar, 0, text);
    EXPECT_NE(file.fType & MFT_OWNERDRAW, 0u);
    // The bar items are numbered by position from 666, whatever they had before: Help had 40 and
    // becomes 667.
    EXPECT_EQ(file.wID, 666u);
    const MENUITEMINFOW help = ItemAt(bar, 1, text);
    EXPECT_EQ(help.wID, 667u);
    EXPECT_EQ(StoredMenuCaption(window, 666), L"File");
    EXPECT_EQ(StoredMenuCaption(window, 667), L"Help");
    MENUITEMINFOW data{};
    data.cbSize = sizeof(data);
    data.fMask = MIIM_DATA | MIIM_STATE;
    ASSERT_TRUE(::GetMenuItemInfoW(bar, 1, TRUE, &data));
    EXPECT_EQ(data.dwItemData, 2u) << "marks a bar item";
    EXPECT_NE(data.fState & MFS_GRAYED, 0u) << "the state is kept";

    // Filled in by hand because Measure leaves itemData at 0, and the 2 is what makes the
    // procedure treat the item as part of a bar.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = 666;
    measure.itemData = 2;
    ::SendMessageW(window, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    const SIZE fileText = MenuTextExtent(window, L"File");
    // Without a picture column the extra width is 6 instead of 26.
    EXPECT_EQ(static_cast<LONG>(measure.itemWidth), fileText.cx + 6);
    EXPECT_EQ(static_cast<LONG>(measure.itemHeight), fileText.cy + 6);

    Canvas canvas(60, 20);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = 666;
    draw.itemState = ODS_SELECTED;
    draw.itemData = 2;
    draw.hwndItem = reinterpret_cast<HWND>(bar);
    draw.hDC = canvas.Dc();
    draw.rcItem = RECT{0, 0, 40, 20};
    ::SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(canvas.At(0, 0), RGB(85, 85, 118)) << "the frame";
    // The last pixel inside an item of 40 by 20, so the frame lies within the item's own
    // rectangle.
    EXPECT_EQ(canvas.At(39, 19), RGB(85, 85, 118));
    EXPECT_EQ(canvas.At(2, 2), kSelected);
    EXPECT_TRUE(canvas.Holds(RECT{1, 1, 39, 19}, kBlack)) << "the caption";

    // With the background picture on, the bar stays plain: the picture's band belongs behind a
    // popup's picture column, on a bar it would stand behind the captions.
    SetMenuBackground(true, IDB_MENU_BACKGROUND);
    ASSERT_NE(ResourcePixel(IDB_MENU_BACKGROUND, 2, 2), kWhite);
    // A fresh canvas, so that nothing of the highlighted drawing can pass for the plain one.
    Canvas plain(60, 20);
    draw.itemState = 0;
    draw.hDC = plain.Dc();
    ::SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(plain.At(2, 2), kWhite);
    EXPECT_EQ(plain.At(37, 17), kWhite);
    EXPECT_TRUE(plain.Holds(RECT{1, 1, 39, 19}, kBlack)) << "the caption";
    // The setting is given without a window, so it is put back here for whatever is drawn later.
    SetMenuBackground(false, IDB_MENU_BACKGROUND);

    DetachMenuDrawing(window);
    ::DestroyWindow(window);
    EXPECT_FALSE(MenuDrawingActive());
}

// The whole program's start with English chosen, then a change to German in the chooser.
TEST(DropZoneMenu, ThePicturesFollowTheCaptionsOfANewLanguageAndEarlierKeysStay) {
    {
        // The inner block closes the file before the program starts, so the settings are on disk
        // when they are read. An existing file is overwritten.
        std::ofstream settings(ProgramFolder() / L"ZYR.ini", std::ios::binary | std::ios::trunc);
        settings << "[Einstellungen]\r\nSprache=English\r\n";
    }
    SubMain(L"");
    frmMain& main = Forms().Get<frmMain>();
    ASSERT_TRUE(main.IsLoaded());
    ASSERT_NE(::GetPropW(main.Hwnd(), kProperty), nullptr);
    // Pairs of a text's number in the language file and the picture expected for it. The lookup
    // goes through the caption, so it depends on the language loaded.
    const std::vector<std::pair<int, int>> pictures{{206, IDB_MENU_SETTINGS},
                                                    {218, IDB_MENU_EXIT},
                                                    {216, IDB_MENU_INFO},
                                                    {210, IDB_MENU_FAVOURITES}};
    std::vector<std::wstring> english;
    for (const auto& [entry, bitmap] : pictures) {
        // Kept now, because after the change Text returns the German caption for the same number.
        english.push_back(Text(entry));
        EXPECT_EQ(MenuPictures(Text(entry)), std::vector<int>{bitmap}) << entry;
    }
    EXPECT_TRUE(MenuPictures(Text(212)).empty());

    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    ComboBox& list = chooser.cboSprachen();
    // Starting at -1 searches the whole list for the full text, so an entry that merely begins
    // with it does not match.
    const LRESULT index = ::SendMessageW(list.Hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(L"Deutsch"));
    ASSERT_NE(index, CB_ERR);
    ::SendMessageW(list.Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting by message sends no change notification, so the handlers that a user's choice and
    // click would run are called directly.
    chooser.cboSprachen_Click();
    chooser.cmdSpracheSet_Click();

    ASSERT_NE(Text(206), english[0]) << "the German texts are in place";
    ASSERT_NE(::GetPropW(main.Hwnd(), kProperty), nullptr) << "attached again";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(MenuPictures(Text(pictures[i].first)), std::vector<int>{pictures[i].second});
        // The change adds the German captions as new keys and leaves the English ones in the
        // registry with their pictures.
        EXPECT_EQ(MenuPictures(english[i]), std::vector<int>{pictures[i].second}) << "kept";
    }

    // The menu as it opens now draws the settings entry's gear beside the German caption.
    ::SendMessageW(main.Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(main.mnuKontext()), 0);
    EXPECT_EQ(StoredMenuCaption(main.Hwnd(), kMnuSettings), Text(206));
    Canvas canvas(160, 22);
    Draw(main.Hwnd(), main.mnuKontext(), canvas, kMnuSettings, RECT{0, 0, 160, 22}, 0);
    const COLORREF gearMiddleLeft = ResourcePixel(IDB_MENU_SETTINGS, 3, 8);
    ASSERT_NE(gearMiddleLeft, kWhite);
    // The item is 22 high, so the picture starts at y = (22 - 16) / 2 = 3 and, as in the other
    // items, at x = 2.
    EXPECT_EQ(canvas.At(2 + 3, 3 + 8), gearMiddleLeft);

    // The drop zone's unload takes the menu procedure off again and ends the program's loop.
    const HWND window = main.Hwnd();
    // The window handle is copied beforehand, because the check after unloading still needs it.
    main.Unload();
    EXPECT_FALSE(::IsWindow(window));
    MSG quit{};
    // Taking the quit message out of the queue proves that it was posted and keeps it from ending
    // a later message loop on this thread.
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
