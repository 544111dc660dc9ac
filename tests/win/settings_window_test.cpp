// The settings window in process, driven by real window messages: the load steps re-applying the
// options that are on, each box's handler with its key, the slider, the hot-region editor, the
// menus and the tooltips. Registry effects are read back from the class root.
#include "SentInput.h"
#include "TestFolder.h"
#include "registry_test_keys.h"

#include "base/FormRegistry.h"
#include "base/MessageLoop.h"
#include "base/Twips.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A check box clicked the way the platform does it: the box tells its parent, which here is a
// frame that passes the notification on to the window.
void ClickBox(CheckBox& box) {
    ::SendMessageW(box.Hwnd(), BM_CLICK, 0, 0);
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[64] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 64);
    return length == 0 || length >= 64 ? std::wstring() : std::wstring(value, length);
}

std::wstring ProgramStem() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).stem().wstring();
}

BYTE Opacity(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_TRUE((flags & LWA_ALPHA) != 0);
    return alpha;
}

constexpr const wchar_t* kEdgeKeys[kEdgeCount] = {L"HotRegion Oben", L"HotRegion Links",
                                                  L"HotRegion Rechts", L"HotRegion Unten"};

class SettingsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ConnectWindows();
        Settings().Unload();
        std::error_code ignored;
        fs::remove(SettingsFilePath(), ignored);
        fs::remove(ProgramFolder() / L"zyr.dll", ignored);
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().deleteOption = StoredFlag::Off;
        State().autostartMarker = false;
        State().hotRegionEdges = HotRegionEdges{L"0", L"0", L"0", L"0"};
        RemoveTree(L".zyr");
        RemoveTree(ProgramStem());
    }
    void TearDown() override {
        Forms().Get<frmSpracheinstellung>().Unload();
        Settings().Unload();
        DoEvents();
    }

    static frmSettings& Settings() { return Forms().Get<frmSettings>(); }
    static frmMain& Main() { return Forms().Get<frmMain>(); }

    // The stand-in library beside the program under the name the window loads.
    static void PutLibrary() {
        fs::copy_file(ProgramFolder() / L"stub.dll", ProgramFolder() / L"zyr.dll",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(SettingsWindow, RegisterOnWritesTheAssociationAtEveryLoadAndClearingRemovesIt) {
    WriteSetting(L"Register", L"1");
    const std::wstring folder = ProgramFolder().wstring();
    const std::wstring name = ProgramStem();

    Settings().Load();
    EXPECT_EQ(Settings().chkRegister().Value(), 1);
    EXPECT_EQ(StoredText(L".zyr"), name);
    EXPECT_EQ(StoredText(name), L"ZYR File");
    EXPECT_EQ(StoredText(name + L"\\DefaultIcon"), folder + L"\\ZYR_icon.ico,0");
    EXPECT_EQ(StoredText(name + L"\\shell\\open\\command"),
              L"\"" + folder + L"\\" + name + L".exe\" %1");
    EXPECT_EQ(ReadSetting(L"Register"), L"1");

    // Someone removed it meanwhile: the next load writes it again.
    Settings().Unload();
    RemoveTree(L".zyr");
    RemoveTree(name);
    Settings().Load();
    EXPECT_EQ(StoredText(L".zyr"), name);
    EXPECT_EQ(StoredText(name + L"\\shell\\open\\command"),
              L"\"" + folder + L"\\" + name + L".exe\" %1");

    ClickBox(Settings().chkRegister());
    EXPECT_EQ(Settings().chkRegister().Value(), 0);
    EXPECT_FALSE(KeyExists(L".zyr"));
    EXPECT_FALSE(KeyExists(name));
    EXPECT_EQ(ReadSetting(L"Register"), L"0");
}

TEST_F(SettingsWindow, ContextMenueOnRegistersTheLibraryAgainAtEveryLoad) {
    PutLibrary();
    WriteSetting(L"ContextMenue", L"1");
    for (int load = 0; load < 2; ++load) {
        ::SetEnvironmentVariableW(L"ZYR_STUB_REGISTERED", nullptr);
        Settings().Load();
        EXPECT_FALSE(Environment(L"ZYR_STUB_REGISTERED").empty()) << "load " << load;
        EXPECT_EQ(ReadSetting(L"ContextMenue"), L"1");
        Settings().Unload();
    }

    ::SetEnvironmentVariableW(L"ZYR_STUB_UNREGISTERED", nullptr);
    ClickBox(Settings().chkContextMenue());
    EXPECT_EQ(Settings().chkContextMenue().Value(), 0);
    EXPECT_FALSE(Environment(L"ZYR_STUB_UNREGISTERED").empty());
    EXPECT_EQ(ReadSetting(L"ContextMenue"), L"0");
}

TEST_F(SettingsWindow, AMissingLibraryStillLeavesContextMenueOn) {
    Settings().Load();
    ASSERT_FALSE(fs::exists(ProgramFolder() / L"zyr.dll"));
    ClickBox(Settings().chkContextMenue());
    EXPECT_EQ(Settings().chkContextMenue().Value(), 1);
    EXPECT_EQ(ReadSetting(L"ContextMenue"), L"1");
}

TEST_F(SettingsWindow, ClearingHotRegionStopsTheWatchAndWritesZero) {
    WriteSetting(L"HotRegion", L"1");
    Settings().Load();
    EXPECT_EQ(Settings().chkHotRegion().Value(), 1);
    EXPECT_TRUE(Main().HotRegionWatchEnabled());

    ClickBox(Settings().chkHotRegion());
    EXPECT_FALSE(Main().HotRegionWatchEnabled());
    EXPECT_EQ(ReadSetting(L"HotRegion"), L"0");

    ClickBox(Settings().chkHotRegion());
    EXPECT_TRUE(Main().HotRegionWatchEnabled());
    EXPECT_EQ(ReadSetting(L"HotRegion"), L"1");
}

TEST_F(SettingsWindow, LoadTicksTheStoredOptionsAndWritesThemBack) {
    WriteSetting(L"Delete", L"1");
    WriteSetting(L"Minimiert", L"1");
    WriteSetting(L"Autostart", L"1");
    Settings().Load();
    EXPECT_EQ(Settings().chkFileDel().Value(), 1);
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    EXPECT_EQ(WindowText(Forms().Get<frmKey>().DeleteHintLabel()), Text(120));
    EXPECT_EQ(Settings().chkMinimized().Value(), 1);
    EXPECT_EQ(Settings().chkFavStart().Value(), 1);
    EXPECT_TRUE(State().autostartMarker);
    EXPECT_EQ(Settings().chkRegister().Value(), 0);
    EXPECT_EQ(Settings().chkContextMenue().Value(), 0);
    // A box left cleared runs no handler, so nothing is written for it.
    EXPECT_EQ(ReadSetting(L"Register"), L"");

    ClickBox(Settings().chkFavStart());
    EXPECT_FALSE(State().autostartMarker);
    EXPECT_EQ(ReadSetting(L"Autostart"), L"0");
    ClickBox(Settings().chkMinimized());
    EXPECT_EQ(ReadSetting(L"Minimiert"), L"0");
}

TEST_F(SettingsWindow, StoredValuesBecomeBoxStates) {
    const struct {
        const wchar_t* stored;
        int box;
        const wchar_t* written;
    } cases[] = {
        {L"", 0, L""},       // absent: cleared, left absent
        {L"0", 0, L"0"},     //
        {L"1", 1, L"1"},     //
        {L"2", 1, L"1"},     // another number ticks the box, which stores "1"
        {L"abc", 0, L"abc"}, // no number: cleared, left as it is
    };
    for (const auto& c : cases) {
        Settings().Unload();
        WriteSetting(L"Minimiert", c.stored);
        Settings().Load();
        EXPECT_EQ(Settings().chkMinimized().Value(), c.box) << "stored '" << c.stored << "'";
        EXPECT_EQ(ReadSetting(L"Minimiert"), c.written) << "stored '" << c.stored << "'";
    }
}

TEST_F(SettingsWindow, LoadCentresTheWindowAndShowsTheOptionsPanel) {
    Settings().Load();
    const double screenWidth = PixelsToTwipsX(::GetSystemMetrics(SM_CXSCREEN));
    const double screenHeight = PixelsToTwipsY(::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_NEAR(Settings().Left(), std::lround(screenWidth - Settings().Width()) / 2, 15.0);
    EXPECT_NEAR(Settings().Top(), std::lround(screenHeight - Settings().Height()) / 2, 15.0);
    EXPECT_TRUE(Settings().fraForm().Visible());

    // The OK button and the editor's hint lie inside the client area.
    RECT client{};
    ::GetClientRect(Settings().Hwnd(), &client);
    RECT button{};
    ::GetWindowRect(Settings().cmdSettingsOK().Hwnd(), &button);
    ::MapWindowPoints(nullptr, Settings().Hwnd(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_LE(button.bottom, client.bottom);
    RECT hint{};
    ::GetWindowRect(Settings().lblHinweis().Hwnd(), &hint);
    ::MapWindowPoints(nullptr, Settings().Hwnd(), reinterpret_cast<POINT*>(&hint), 2);
    EXPECT_LE(hint.bottom, client.bottom);
}

TEST_F(SettingsWindow, TheSliderAtItsLeftEndGivesOpacityFortyAndWritesIt) {
    WriteSetting(L"Transparenz", L"200");
    Settings().Load();
    ucProgressBar& slider = Settings().hsbTransparent();
    EXPECT_EQ(slider.Value(), 200);
    EXPECT_EQ(Opacity(Main().Hwnd()), 200);

    ::SendMessageW(slider.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2));
    ::SendMessageW(slider.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-30), 2));
    ::SendMessageW(slider.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-30), 2));
    EXPECT_EQ(slider.Value(), 40);
    EXPECT_EQ(Opacity(Main().Hwnd()), 40);
    EXPECT_EQ(ReadSetting(L"Transparenz"), L"40");

    ::SendMessageW(slider.Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2000, 2));
    EXPECT_EQ(slider.Value(), 41);
    EXPECT_EQ(Opacity(Main().Hwnd()), 41);
    EXPECT_EQ(ReadSetting(L"Transparenz"), L"41");
}

TEST_F(SettingsWindow, AStoredTransparencyOutsideTheRangeLeavesTheSliderAndTheSetting) {
    WriteSetting(L"Transparenz", L"20");
    Settings().Load();
    EXPECT_EQ(Settings().hsbTransparent().Value(), 40);
    EXPECT_EQ(ReadSetting(L"Transparenz"), L"20");
}

TEST_F(SettingsWindow, FileDelAndTheKeyDialogsHintsSwitchEachOther) {
    Settings().Load();
    const HWND keyHint = Forms().Get<frmKey>().DeleteHintLabel();
    const HWND keyDirectHint = Forms().Get<frmKeyDirect>().DeleteHintLabel();

    ClickBox(Settings().chkFileDel());
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    EXPECT_EQ(ReadSetting(L"Delete"), L"1");
    EXPECT_EQ(WindowText(keyHint), Text(120));
    EXPECT_EQ(WindowText(keyDirectHint), Text(120));

    ClickBox(Settings().chkFileDel());
    EXPECT_EQ(State().deleteOption, StoredFlag::Off);
    EXPECT_EQ(ReadSetting(L"Delete"), L"0");
    EXPECT_EQ(WindowText(keyHint), Text(122));
    EXPECT_EQ(WindowText(keyDirectHint), Text(122));

    Click(keyHint);
    EXPECT_EQ(Settings().chkFileDel().Value(), 1);
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    EXPECT_EQ(ReadSetting(L"Delete"), L"1");
    EXPECT_EQ(WindowText(keyDirectHint), Text(120));

    Click(keyDirectHint);
    EXPECT_EQ(Settings().chkFileDel().Value(), 0);
    EXPECT_EQ(ReadSetting(L"Delete"), L"0");
    EXPECT_EQ(WindowText(keyHint), Text(122));
}

TEST_F(SettingsWindow, ShowHotRegionStatusShowsEveryValueButZeroAndEmptyAsHot) {
    const struct {
        const wchar_t* value;
        bool hot;
    } cases[] = {{L"1", true}, {L"2", true}, {L"0", false}, {L"", false}};
    for (const auto& c : cases) {
        State().hotRegionEdges = HotRegionEdges{c.value, c.value, c.value, c.value};
        ShowHotRegionStatus();
        for (int i = 0; i < kEdgeCount; ++i) {
            EXPECT_EQ(Settings().lblStatus(i).Text(), Text(c.hot ? 414 : 412))
                << "value '" << c.value << "' edge " << i;
            EXPECT_EQ(Settings().Linie(i).color, c.hot ? RGB(255, 0, 0) : RGB(0, 0, 0))
                << "value '" << c.value << "' edge " << i;
        }
    }
}

TEST_F(SettingsWindow, EdgeLabelClicksSwitchTheirEdgeAndWriteItsKey) {
    ShowHotRegionStatus();
    const std::wstring* values[kEdgeCount] = {
        &State().hotRegionEdges.oben, &State().hotRegionEdges.links, &State().hotRegionEdges.rechts,
        &State().hotRegionEdges.unten};
    for (int i = 0; i < kEdgeCount; ++i) {
        Click(Settings().lblStatus(i).Hwnd());
        EXPECT_EQ(Settings().lblStatus(i).Text(), Text(414)) << "edge " << i;
        EXPECT_EQ(Settings().Linie(i).color, RGB(255, 0, 0)) << "edge " << i;
        EXPECT_EQ(*values[i], L"1") << "edge " << i;
        EXPECT_EQ(ReadSetting(kEdgeKeys[i]), L"1") << "edge " << i;
        for (int other = i + 1; other < kEdgeCount; ++other) {
            EXPECT_EQ(*values[other], L"0") << "edge " << other << " after a click on " << i;
        }
    }
    for (int i = 0; i < kEdgeCount; ++i) {
        Click(Settings().lblStatus(i).Hwnd());
        EXPECT_EQ(Settings().lblStatus(i).Text(), Text(412)) << "edge " << i;
        EXPECT_EQ(Settings().Linie(i).color, RGB(0, 0, 0)) << "edge " << i;
        EXPECT_EQ(*values[i], L"0") << "edge " << i;
        EXPECT_EQ(ReadSetting(kEdgeKeys[i]), L"0") << "edge " << i;
    }

    // A caption that is neither entry does nothing.
    Settings().lblStatus(kEdgeOben).SetText(L"?");
    Click(Settings().lblStatus(kEdgeOben).Hwnd());
    EXPECT_EQ(Settings().lblStatus(kEdgeOben).Text(), L"?");
    EXPECT_EQ(ReadSetting(kEdgeKeys[kEdgeOben]), L"0");
}

TEST_F(SettingsWindow, WithoutTextsAnEdgeLabelClickAlwaysMakesItsEdgeHot) {
    State().texts.Set(412, L"");
    State().texts.Set(414, L"");
    ShowHotRegionStatus();
    for (int click = 0; click < 2; ++click) {
        Click(Settings().lblStatus(kEdgeUnten).Hwnd());
        EXPECT_EQ(Settings().Linie(kEdgeUnten).color, RGB(255, 0, 0)) << "click " << click;
        EXPECT_EQ(State().hotRegionEdges.unten, L"1") << "click " << click;
        EXPECT_EQ(ReadSetting(L"HotRegion Unten"), L"1") << "click " << click;
    }
}

TEST_F(SettingsWindow, TheEditorButtonsSwitchLayersAndCaptionsAndOkUnloads) {
    Settings().SetTexts();
    Settings().Show();
    EXPECT_EQ(WindowText(Settings().Hwnd()), Text(400));

    Click(Settings().cmdHotRegionSet().Hwnd());
    EXPECT_FALSE(Settings().fraForm().Visible());
    EXPECT_EQ(WindowText(Settings().Hwnd()), Text(410));

    Click(Settings().cmdHotRegionOK().Hwnd());
    EXPECT_TRUE(Settings().fraForm().Visible());
    EXPECT_EQ(WindowText(Settings().Hwnd()), Text(400));

    // The editor is not remembered over an unload.
    Click(Settings().cmdHotRegionSet().Hwnd());
    Settings().Unload();
    Settings().Show();
    EXPECT_TRUE(Settings().fraForm().Visible());

    Click(Settings().cmdSettingsOK().Hwnd());
    EXPECT_FALSE(Settings().IsLoaded());
}

TEST_F(SettingsWindow, SetTextsPutsTheEntriesOnControlsAndMenus) {
    Settings().SetTexts();
    EXPECT_EQ(Settings().chkFileDel().Text(), Text(401));
    EXPECT_EQ(Settings().chkRegister().Text(), Text(402));
    EXPECT_EQ(Settings().chkHotRegion().Text(), Text(404));
    EXPECT_EQ(Settings().chkContextMenue().Text(), Text(405));
    EXPECT_EQ(Settings().chkMinimized().Text(), Text(406));
    EXPECT_EQ(Settings().chkFavStart().Text(), Text(407));
    EXPECT_EQ(Settings().lblTransparenz().Text(), Text(408));
    EXPECT_EQ(Settings().cmdSettingsOK().Caption(), Text(409));
    EXPECT_EQ(Settings().lblHinweis().Text(), Text(416));

    const HMENU bar = Settings().Menu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(::GetMenuItemCount(bar), 2);
    wchar_t text[128] = {};
    ::GetMenuStringW(bar, 0, text, 128, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), Text(2));
    ::GetMenuStringW(bar, 1, text, 128, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"?");
    const HMENU info = ::GetSubMenu(bar, 1);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(::GetMenuItemCount(info), 5);
    const int entries[] = {6, 0, 4, 0, 216};
    for (int i = 0; i < 5; ++i) {
        if (entries[i] == 0) {
            EXPECT_TRUE(
                (::GetMenuState(info, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
                << "item " << i;
            continue;
        }
        ::GetMenuStringW(info, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), Text(entries[i])) << "item " << i;
    }
}

// The language menu, as the user picks it.
void PickLanguageMenu(frmSettings& settings) {
    const UINT id = ::GetMenuItemID(settings.Menu(), 0);
    ASSERT_NE(id, static_cast<UINT>(-1));
    ::SendMessageW(settings.Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

TEST_F(SettingsWindow, TheLanguageMenuShowsTheChooserOwnedByThisWindow) {
    Settings().Show();
    PickLanguageMenu(Settings());

    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    EXPECT_TRUE(chooser.Visible());
    EXPECT_EQ(::GetWindow(chooser.Hwnd(), GW_OWNER), Settings().Hwnd());
    // Not modal: the settings window still takes input.
    EXPECT_TRUE(::IsWindowEnabled(Settings().Hwnd()));
    chooser.Unload();
}

// Twice: the chooser opened after a close must be a whole window again, with its list.
TEST_F(SettingsWindow, ClosingTheWindowUnloadsTheChooserItOwnsWhichStoresTheLanguage) {
    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::error_code ignored;
        fs::remove(SettingsFilePath(), ignored);
        Settings().Show();
        PickLanguageMenu(Settings());
        ASSERT_TRUE(chooser.Visible());
        ::SendMessageW(chooser.Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
        ASSERT_EQ(chooser.cboSprachen().Count(), 1);
        ASSERT_EQ(State().languageName, L"English");
        ASSERT_EQ(ReadSetting(L"Sprache"), L"");

        ::SendMessageW(Settings().Hwnd(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(Settings().IsLoaded());
        EXPECT_FALSE(chooser.IsLoaded());
        EXPECT_EQ(ReadSetting(L"Sprache"), L"English") << "the chooser's unload step stores it";
    }
}

// As at a first start, when the chooser belongs to the program and not to this window.
TEST_F(SettingsWindow, ClosingTheWindowLeavesAChooserItDoesNotOwn) {
    Settings().Show();
    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    chooser.Show();
    ASSERT_NE(::GetWindow(chooser.Hwnd(), GW_OWNER), Settings().Hwnd());

    ::SendMessageW(Settings().Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(Settings().IsLoaded());
    EXPECT_TRUE(chooser.IsLoaded());
    EXPECT_TRUE(chooser.Visible());
}

TEST_F(SettingsWindow, ActivationMakesBalloonTipsAndUnloadDestroysThem) {
    Settings().Show();
    ::SendMessageW(Settings().Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_NE(Settings().Tooltips(), nullptr);
    const HWND tips = Settings().Tooltips()->Hwnd();
    ASSERT_TRUE(::IsWindow(tips));
    EXPECT_TRUE((::GetWindowLongW(tips, GWL_STYLE) & TTS_BALLOON) != 0);
    EXPECT_TRUE((::GetWindowLongW(tips, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0), 220);
    for (CheckBox* box : {&Settings().chkRegister(), &Settings().chkContextMenue()}) {
        wchar_t text[512] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = ::GetParent(box->Hwnd());
        tool.uId = reinterpret_cast<UINT_PTR>(box->Hwnd());
        tool.lpszText = text;
        ::SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), Text(420));
    }

    // Each activation makes the object anew.
    ::SendMessageW(Settings().Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(::IsWindow(tips));
    const HWND again = Settings().Tooltips()->Hwnd();
    EXPECT_EQ(::SendMessageW(again, TTM_GETTOOLCOUNT, 0, 0), 2);

    Settings().Unload();
    EXPECT_EQ(Settings().Tooltips(), nullptr);
    EXPECT_FALSE(::IsWindow(again));
}

} // namespace
