// Every window laid out in twips, started as the program starts them, checked at the screen
// resolution the test was started for (the environment's ZYR_TEST_DPI; the prefix is set to it):
// each control inside its window, none partly over another, each caption inside its control, and
// the drop zone's context menu grown as a whole, with its pictures and background.
#include "LayoutCheck.h"
#include "SentInput.h"

#include "base/FormRegistry.h"
#include "base/Twips.h"
#include "core/common/Error.h"
#include "core/rules/ODMenuLayout.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/controls/CandyButton.h"
#include "parts/controls/DrawnStyle.h"
#include "parts/controls/TahomaFont.h"
#include "parts/menus/modODMenus.h"
#include "program/SubMain.h"
#include "resource.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A missing variable, or one that is not a number, gives 0. No screen has that resolution, so
// SetUp then stops the window tests at its first comparison instead of letting them measure
// against a wrong size.
int ExpectedDpi() {
    const char* value = std::getenv("ZYR_TEST_DPI");
    return value != nullptr ? std::atoi(value) : 0;
}

// Lets a shown window settle before it is measured. PeekMessageW does not wait, so an empty queue
// ends the inner loop at once. The five rounds with their 10 ms sleeps leave at least 50 ms in
// which posted messages, timers and paints can arrive and be handled.
void Pump() {
    for (int round = 0; round < 5; ++round) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(10);
    }
}

// Pairs a button with the caption and font it currently has, for LayoutFaults to measure. A button
// without a font of its own is measured with DrawnDefaultFont(), so the handle passed on is not
// null merely because none was set.
DrawnCaption CaptionOf(CandyButton& button) {
    return DrawnCaption{button.Hwnd(), button.Caption(),
                        button.Font() != nullptr ? button.Font() : DrawnDefaultFont()};
}

// Each fault starts on a new, indented line, so the result can follow directly after a heading in
// a failure message. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// Tahoma of 11 pixels whatever the screen, so the fixture's pixel places fit at every resolution.
HFONT FixtureFont() {
    // Created once and kept until the process ends: WM_SETFONT hands a control the handle without
    // handing over ownership, so the font must outlive the controls that use it. The negative
    // height asks for 11 pixels of character height, not of the whole cell.
    static const HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    return font;
}

// The place is given as edges in the parent's client area, not as a position and size: {10, 20,
// 140, 40} becomes a control 130 wide and 20 high. The font is set explicitly because a new
// control would otherwise use the system font and the captions would measure differently.
HWND Child(HWND parent, const wchar_t* className, DWORD style, const wchar_t* text, RECT place) {
    const HWND child = ::CreateWindowExW(
        0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, parent, nullptr, nullptr, nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FixtureFont()), FALSE);
    return child;
}

// Looks for a part of a fault's text, so a test can quote the words it cares about and leave the
// measured sizes, which follow the font, unstated.
bool Mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& fault : faults) {
        if (fault.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LayoutCheck, NamesEachControlOutsideOverAnotherOrTooSmallForItsCaption) {
    // The static makes the registration happen once per process. Registering the same class name a
    // second time fails, which would break this test when it is repeated within one run.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"LayoutCheckHost";
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    const HWND window =
        ::CreateWindowExW(0, L"LayoutCheckHost", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // A layout without faults comes first, so the later findings can be put down to the controls
    // added afterwards. The static lies wholly inside the group box; that must not count as one
    // control over another.
    Child(window, L"BUTTON", BS_GROUPBOX, L"Frame", RECT{5, 5, 150, 100});
    Child(window, L"STATIC", SS_LEFT, L"Inside the frame", RECT{10, 20, 140, 40});
    Child(window, L"BUTTON", BS_PUSHBUTTON, L"OK", RECT{160, 10, 240, 35});
    EXPECT_TRUE(LayoutFaults(window).empty()) << Joined(LayoutFaults(window));

    // Five controls, each wrong in one way. "Out" ends at x = 320 in a window 300 wide. "Over"
    // runs from x = 120 to 200 and so crosses the frame's right edge at 150, while staying below
    // "OK", which ends at y = 35. The check box has 60 pixels for a long caption.
    const HWND outside = Child(window, L"STATIC", SS_LEFT, L"Out", RECT{260, 150, 320, 170});
    const HWND over = Child(window, L"BUTTON", BS_PUSHBUTTON, L"Over", RECT{120, 50, 200, 70});
    const HWND cut = Child(window, L"BUTTON", BS_AUTOCHECKBOX, L"Check box far too long",
                           RECT{160, 120, 220, 140});
    // These two are too low rather than too narrow: 4 pixels for a single line of an 11-pixel
    // font, and 15 pixels for a text that has to wrap within a width of 50.
    const HWND low = Child(window, L"STATIC", SS_LEFTNOWORDWRAP, L"Low", RECT{10, 160, 100, 164});
    const HWND wraps =
        Child(window, L"STATIC", SS_LEFT, L"Two words wrapped into lines", RECT{10, 170, 60, 185});
    const std::vector<std::string> faults = LayoutFaults(window);
    EXPECT_TRUE(Mentions(faults, "\"Out\" at (260,150)-(320,170) is not inside")) << Joined(faults);
    EXPECT_TRUE(Mentions(faults, "overlaps Button #0 \"Over\" at (120,50)-(200,70)"))
        << Joined(faults);
    EXPECT_TRUE(Mentions(faults, "\"Check box far too long\": its caption needs"))
        << Joined(faults);
    EXPECT_TRUE(Mentions(faults, "\"Low\": its caption needs")) << Joined(faults);
    EXPECT_TRUE(Mentions(faults, "\"Two words wrapped into lines\": its caption needs"))
        << Joined(faults);
    EXPECT_FALSE(Mentions(faults, "\"Inside the frame\"")) << "a frame holds what is on it";
    // Removing the five wrong controls brings back the faultless layout, which the last check
    // below needs when it expects an empty list.
    for (const HWND wrong : {outside, over, cut, low, wraps}) {
        ::DestroyWindow(wrong);
    }

    // A drawn control's caption is measured as given.
    const HWND drawn = Child(window, L"STATIC", SS_BLACKRECT, L"", RECT{160, 40, 200, 60});
    EXPECT_TRUE(Mentions(LayoutFaults(window, {{drawn, L"Much too long for it", FixtureFont()}}),
                         "its caption needs"));
    EXPECT_TRUE(LayoutFaults(window, {{drawn, L"Go", FixtureFont()}}).empty());
    ::DestroyWindow(window);
}

// The whole program started without arguments, English chosen, once for every test.
class ProgramWindows : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        {
            // The inner block closes the stream, and so writes the file out, before SubMain runs.
            // Binary mode keeps each \r\n as written, and trunc discards settings left by an
            // earlier run.
            std::ofstream settings(ProgramFolder() / L"ZYR.ini",
                                   std::ios::binary | std::ios::trunc);
            settings << "[Einstellungen]\r\nSprache=English\r\nTransparenz=255\r\n";
        }
        // A failed start is kept as text instead of leaving this function as an exception. SetUp
        // compares that text with an empty string, so every test of the suite reports the reason.
        try {
            SubMain(L"");
        } catch (const Error& error) {
            s_startFault =
                "error " + std::to_string(static_cast<int>(error.kind)) + " in " + error.source;
        } catch (const std::exception& error) {
            s_startFault = error.what();
        }
    }

    // A failed assertion here keeps the test's body from running. The resolution is compared
    // first, as every later measurement depends on it. The last check covers a start that threw
    // nothing and still left the main window unloaded.
    void SetUp() override {
        ASSERT_EQ(ScreenDpiY(), ExpectedDpi()) << "the prefix is not set to the resolution";
        ASSERT_EQ(ScreenDpiX(), ExpectedDpi());
        ASSERT_EQ(s_startFault, "") << "the program did not start";
        ASSERT_TRUE(Forms().Get<frmMain>().IsLoaded()) << "the program did not start";
    }

    static inline std::string s_startFault;

    // Pumping comes before measuring, so the faults describe the window after its pending
    // messages. The captions in drawn were read by the caller before that. The ASSERT leaves only
    // this helper: the calling test carries on after an invisible window.
    static void ExpectFinished(const char* name, HWND window,
                               const std::vector<DrawnCaption>& drawn = {}) {
        ASSERT_TRUE(::IsWindowVisible(window)) << name;
        Pump();
        const std::vector<std::string> faults = LayoutFaults(window, drawn);
        EXPECT_TRUE(faults.empty()) << name << " at " << ExpectedDpi() << " dpi:" << Joined(faults);
    }
};

TEST_F(ProgramWindows, TheDropZoneIsFinishedWithThePictureDrawnForItsSize) {
    frmMain& main = Forms().Get<frmMain>();
    main.Show();
    ExpectFinished("drop zone", main.Hwnd());

    // On the screen pixel for pixel the drawing of the zone's size: nothing stretched.
    const int dpi = ExpectedDpi();
    // 120 dpi is 125 percent of 96 and 144 dpi is 150 percent. Any other resolution is compared
    // with the plain drawing.
    const int drawing = dpi == 120   ? IDB_DROPZONE_125
                        : dpi == 144 ? IDB_DROPZONE_150
                                     : IDB_DROPZONE;
    // Zero for width and height, without LR_DEFAULTSIZE, loads the bitmap at its own size. That
    // size is what the picture's client area is compared with.
    const HBITMAP expected = static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(drawing), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(expected, nullptr);
    BITMAP size{};
    ::GetObjectW(expected, sizeof(size), &size);
    const HWND picture = main.DropZonePicture().Hwnd();
    RECT client{};
    ::GetClientRect(picture, &client);
    EXPECT_EQ(client.right, size.bmWidth);
    EXPECT_EQ(client.bottom, size.bmHeight);
    ::RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC shown = ::GetDC(picture);
    const HDC drawn = ::CreateCompatibleDC(shown);
    // The expected bitmap needs a memory DC before GetPixel can read it. The previous object is
    // selected back afterwards, because a bitmap cannot be deleted while a DC still holds it.
    const HGDIOBJ previous = ::SelectObject(drawn, expected);
    int differing = 0;
    for (int y = 0; y < size.bmHeight; ++y) {
        for (int x = 0; x < size.bmWidth; ++x) {
            differing += ::GetPixel(shown, x, y) != ::GetPixel(drawn, x, y) ? 1 : 0;
        }
    }
    ::SelectObject(drawn, previous);
    ::DeleteDC(drawn);
    ::ReleaseDC(picture, shown);
    ::DeleteObject(expected);
    EXPECT_EQ(differing, 0) << "of " << size.bmWidth * size.bmHeight << " pixels";
}

TEST_F(ProgramWindows, BothKeyDialogsAreFinishedEmptyAndWithARatedKey) {
    frmKey& encrypt = Forms().Get<frmKey>();
    encrypt.Show();
    // A lambda rather than a fixed list, so each check measures the captions the buttons have at
    // that moment, before and after the key is typed.
    const auto drawn = [&] {
        return std::vector<DrawnCaption>{CaptionOf(encrypt.cmdKey()),
                                         CaptionOf(encrypt.RevealButton())};
    };
    ExpectFinished("encryption key dialog, empty", encrypt.Hwnd(), drawn());
    // The characters go straight to the box, so it needs no keyboard focus. The key has 25
    // characters, short of the 32 at which this dialog shows its warning.
    for (const wchar_t character : std::wstring(L"Correct horse 42 battery!")) {
        ::SendMessageW(encrypt.txtKey(0).Hwnd(), WM_CHAR, character, 1);
    }
    ExpectFinished("encryption key dialog, a rated key", encrypt.Hwnd(), drawn());
    encrypt.Hide();

    frmKeyDirect& decrypt = Forms().Get<frmKeyDirect>();
    decrypt.Show();
    ExpectFinished("decryption key dialog", decrypt.Hwnd(),
                   {CaptionOf(decrypt.cmdKeyDirect()), CaptionOf(decrypt.RevealButton())});
    decrypt.Hide();
}

TEST_F(ProgramWindows, TheProgressWindowIsFinished) {
    frmProgress& progress = Forms().Get<frmProgress>();
    progress.Show();
    // A long path and a partly filled bar are set before the check, so the layout is measured with
    // contents and not with empty fields.
    progress.ShowFile(L"C:\\Users\\someone\\Documents\\A rather long file name.docx");
    SetProgress(42);
    ExpectFinished("progress window", progress.Hwnd());
    progress.Hide();
}

TEST_F(ProgramWindows, TheSettingsWindowAndItsHotRegionEditorAreFinished) {
    frmSettings& settings = Forms().Get<frmSettings>();
    settings.Show();
    ExpectFinished("settings window", settings.Hwnd(),
                   {CaptionOf(settings.cmdHotRegionSet()), CaptionOf(settings.cmdSettingsOK())});
    // The editor appears in the settings window itself, which is why both checks use the same
    // handle, each with the drawn buttons belonging to its state. Its OK button is clicked before
    // hiding, so the window is not left in the editor.
    Click(settings.cmdHotRegionSet().Hwnd());
    ExpectFinished("hot-region editor", settings.Hwnd(), {CaptionOf(settings.cmdHotRegionOK())});
    Click(settings.cmdHotRegionOK().Hwnd());
    settings.Hide();
}

TEST_F(ProgramWindows, TheAboutWindowIsFinishedWithItsTickerGoing) {
    frmMain& main = Forms().Get<frmMain>();
    ASSERT_TRUE(main.showAbout);
    main.showAbout(main.Hwnd()); // as the drop zone's menu shows it
    frmInfo& info = Forms().Get<frmInfo>();
    ExpectFinished("about window", info.Hwnd(), {CaptionOf(info.cmdOK())});
    info.Unload();
}

TEST_F(ProgramWindows, TheLanguageChooserIsFinished) {
    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    chooser.Show();
    ExpectFinished("language chooser", chooser.Hwnd(), {CaptionOf(chooser.cmdSpracheSet())});
    chooser.Hide();
}

TEST_F(ProgramWindows, TheFavouritesWindowIsFinishedInBothPathModes) {
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    // Inside the working folder, so both path modes can show it.
    wchar_t here[MAX_PATH] = {};
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, here), 0u);
    favourites.AddEntry(std::wstring(here) + L"\\Documents\\A rather long file name.docx");
    favourites.Show();
    // Owns the font whose bare handle status() hands out, so it must live until the last check
    // that uses that list.
    const UniqueHfont font = TahomaFont(8.25, false);
    const auto status = [&] {
        return std::vector<DrawnCaption>{
            {favourites.ucSBFav().Hwnd(), favourites.ucSBFav().PanelText(1), font.get()}};
    };
    ExpectFinished("favourites window", favourites.Hwnd(), status());
    // Both status icons are drawn at the size the status bar shows them, their ground left clear
    // so the bar's gradient runs on around them.
    const int iconSize = ScaledPixels(16);
    // GetIconInfo creates new mask and colour bitmaps for the caller, hence the two deletions in
    // each round. In an icon's mask white marks the transparent pixels and black the drawn ones,
    // which is what the corner and the middle are tested for.
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(favourites.FavIcon(index), &info));
        BITMAP mask{};
        ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
        EXPECT_EQ(mask.bmWidth, iconSize);
        EXPECT_EQ(mask.bmHeight, iconSize);
        const HDC dc = ::CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = ::SelectObject(dc, info.hbmMask);
        EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 255, 255)) << "the corner is clear";
        EXPECT_EQ(::GetPixel(dc, iconSize / 2, iconSize / 2), RGB(0, 0, 0)) << "the middle is not";
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
    }
    // Each click switches the mode, from "0" to "1" and back. The second one restores the shared
    // state for other tests, and status() reads the panel's text anew for the check after each
    // click.
    favourites.mnuPath_Click();
    ASSERT_EQ(State().favouritesPathMode, L"1");
    ExpectFinished("favourites window, relative paths", favourites.Hwnd(), status());
    favourites.mnuPath_Click();
    ASSERT_EQ(State().favouritesPathMode, L"0");

    favourites.lstFavoriten().Clear();
    // Unloaded as the program's exit unloads it: the window must not outlive the test's end.
    favourites.Unload();
}

// A bitmap of the menu's items drawn one under the other, as the open menu shows them.
class MenuPicture {
  public:
    MenuPicture(int width, int height) {
        const HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // Made from the screen's DC on purpose: a new memory DC holds a monochrome bitmap of one
        // pixel, and a bitmap compatible with that would lose the colours the test compares.
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_previous = ::SelectObject(m_dc, m_bitmap);
    }
    ~MenuPicture() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // The object owns a DC and a bitmap; a copy would release both a second time.
    MenuPicture(const MenuPicture&) = delete;
    MenuPicture& operator=(const MenuPicture&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

TEST_F(ProgramWindows, TheContextMenuGrowsAsAWholeWithItsPicturesAndBackground) {
    frmMain& main = Forms().Get<frmMain>();
    // The menu is not opened. The test sends the drop zone the messages Windows would send it:
    // first the one announcing the popup, then a measure and a draw message for each item.
    const HMENU menu = main.mnuKontext();
    ::SendMessageW(main.Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    const int dpi = ExpectedDpi();
    const int pictureSize = MenuPixels(16, dpi);
    const int band = MenuPixels(22, dpi); // the grey band of the background behind the pictures
    const COLORREF bandColour = RGB(226, 226, 232);

    struct Item {
        UINT id;
        SIZE size;
    };
    std::vector<Item> items;
    int width = 0;
    int height = 0;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = ::GetMenuItemID(menu, position);
        ::SendMessageW(main.Hwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        const SIZE size{static_cast<LONG>(measure.itemWidth),
                        static_cast<LONG>(measure.itemHeight)};
        items.push_back(Item{measure.itemID, size});
        // The picture becomes as wide as the widest item and as high as all of them together, so
        // every row can be drawn below the previous one without being cut.
        width = std::max<int>(width, size.cx);
        height += size.cy;
        const std::optional<std::wstring> caption = StoredMenuCaption(main.Hwnd(), measure.itemID);
        if (caption && !MenuPictures(*caption).empty()) {
            // Caption and picture grow together: the caption's cell stays within the picture's
            // height as at 96 dpi, where a 15-pixel cell stands beside a 16-pixel picture.
            const int extra = MenuPixels(kMeasureExtra, dpi);
            EXPECT_EQ(size.cy, pictureSize + extra) << "item " << measure.itemID;
        }
    }
    ASSERT_GT(items.size(), 3u);

    MenuPicture picture(width, height);
    int top = 0;
    for (const Item& item : items) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = item.id;
        draw.itemAction = ODA_DRAWENTIRE;
        // For a menu item this field carries the menu's handle, not a window's.
        draw.hwndItem = reinterpret_cast<HWND>(menu);
        draw.hDC = picture.Dc();
        draw.rcItem = RECT{0, top, width, top + item.size.cy};
        ::SendMessageW(main.Hwnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        // The item's top row holds no caption: the band at the left, then white to the end.
        EXPECT_EQ(picture.At(band / 2, top), bandColour) << "item " << item.id;
        // With a band of 22 pixels the grey is sampled at x = 11 and the white from x = 23 on, so
        // the column where the two meet is left out. The loop stops at the first wrong pixel,
        // which gives one failure for an item instead of hundreds.
        for (int x = band + 1; x < width; ++x) {
            if (picture.At(x, top) != RGB(255, 255, 255)) {
                ADD_FAILURE() << "item " << item.id << ": the background is not white at x = " << x
                              << " of " << width;
                break;
            }
        }
        top += item.size.cy;
    }

    // The settings entry's picture is drawn for the size: its gear fills the scaled column's
    // picture place, left at the scaled distance, and nothing of it runs past that place.
    const std::vector<int> gear = MenuPictures(*StoredMenuCaption(main.Hwnd(), kMnuSettings));
    ASSERT_EQ(gear, std::vector<int>{IDB_MENU_SETTINGS});
    int settingsTop = 0;
    for (const Item& item : items) {
        if (item.id == kMnuSettings) {
            break;
        }
        settingsTop += item.size.cy;
    }
    const int left = MenuPixels(kPictureLeft, dpi);
    // A row is the picture's height plus the extra, so half the extra lies above the picture.
    const int pictureTop = settingsTop + MenuPixels(kMeasureExtra, dpi) / 2;
    // Start values that any drawn pixel replaces. If none is found they stay at width and -1, and
    // the span computed below becomes negative, so an absent picture fails the last check.
    int leftmost = width;
    int rightmost = -1;
    for (int y = pictureTop; y < pictureTop + pictureSize; ++y) {
        for (int x = 0; x < MenuPixels(kPictureColumnWidth, dpi); ++x) {
            const COLORREF pixel = picture.At(x, y);
            if (pixel != bandColour && pixel != RGB(255, 255, 255)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GE(leftmost, left);
    EXPECT_LT(rightmost, left + pictureSize);
    // The 16-pixel drawing spans 14 of its pixels; a picture left at 16 would stay that narrow.
    EXPECT_GE(rightmost - leftmost + 1, MenuPixels(13, dpi));
}

} // namespace
