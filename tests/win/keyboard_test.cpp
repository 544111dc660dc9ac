// Every window from the keyboard alone, in process, with a window manager on the display: keys go
// through the system's input queue (SendInput) to whatever window the system has made active, as a
// person's key presses do. Which control has the focus when a window opens, the tab order both
// ways, Esc and Enter, Space on the drawn controls, the slider's keys, the menus that the keyboard
// opens, Ctrl+V of copied files and the message boxes' owner.
#include "FileList.h"
#include "TestFolder.h"

#include "base/Form.h"
#include "base/FormRegistry.h"
#include "base/MessageLoop.h"
#include "core/i18n/Entries.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modTray.h"
#include "program/ConnectWindows.h"
#include "program/Runs.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Long enough for Wine and the window manager on a machine busy with other tests.
constexpr auto kPatience = std::chrono::seconds(20);

bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A short while for keys that must change nothing.
void PumpAWhile() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ASSERT_EQ(::SendInput(1, &input, sizeof(input)), 1u);
}

// A key pressed and let go with the modifiers held, then the loop turned until the queue has
// taken it all.
void Press(WORD key, const std::vector<WORD>& held = {}) {
    for (const WORD modifier : held) {
        SendKey(modifier, false);
    }
    SendKey(key, false);
    SendKey(key, true);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) {
        SendKey(*modifier, true);
    }
    // The input goes through the server; the loop takes it in a few turns.
    for (int turn = 0; turn < 10; ++turn) {
        DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Type(std::wstring_view text) {
    for (const wchar_t character : text) {
        const SHORT scan = ::VkKeyScanW(character);
        ASSERT_NE(scan, -1) << "no key types " << static_cast<int>(character);
        if ((scan & 0x100) != 0) {
            Press(static_cast<WORD>(scan & 0xFF), {VK_SHIFT});
        } else {
            Press(static_cast<WORD>(scan & 0xFF));
        }
    }
}

// Characters no key of the keyboard layout types, as an input method sends them.
void TypeCharacters(std::wstring_view text) {
    for (const wchar_t character : text) {
        INPUT input[2]{};
        for (INPUT& event : input) {
            event.type = INPUT_KEYBOARD;
            event.ki.wScan = character;
            event.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ASSERT_EQ(::SendInput(2, input, sizeof(INPUT)), 2u);
        for (int turn = 0; turn < 5; ++turn) {
            DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

// Shows the window and waits until the system has made it the active one: the keys reach it then.
void Activate(Form& form) {
    form.Show();
    ::SetForegroundWindow(form.Hwnd());
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == form.Hwnd(); }))
        << "the window never became active";
    // What the showing posted (the focus for a window that was active while hidden).
    DoEvents();
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// The menu or box that a key opened, seen from inside its own modal loop (a timer runs there),
// then closed with Esc as a person would.
struct ModalSeen {
    bool seen = false;
    HWND owner = nullptr;
    bool topmost = false;
};
ModalSeen g_modal;
const wchar_t* g_modalClass = nullptr;

void CALLBACK LookForModal(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND found = nullptr;
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::IsWindowVisible(window) && ClassOf(window) == g_modalClass &&
            ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId()) {
            found = window;
            break;
        }
    }
    if (found == nullptr) {
        return;
    }
    ::KillTimer(nullptr, timer);
    g_modal.seen = true;
    g_modal.owner = ::GetWindow(found, GW_OWNER);
    g_modal.topmost = (::GetWindowLongW(found, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (std::wstring_view(g_modalClass) == L"#32768") {
        ::EndMenu();
    } else {
        // The box's OK (or No) button has the focus: Enter closes it.
        SendKey(VK_RETURN, false);
        SendKey(VK_RETURN, true);
    }
}

// What opened while the action ran: a menu ("#32768") or a box ("#32770").
ModalSeen OpenedWhile(const wchar_t* windowClass, const std::function<void()>& action) {
    g_modal = ModalSeen{};
    g_modalClass = windowClass;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &LookForModal);
    action();
    PumpUntil([] { return g_modal.seen; });
    ::KillTimer(nullptr, timer);
    PumpAWhile();
    return g_modal;
}

// What the key with the modifiers opened.
ModalSeen OpenedBy(const wchar_t* windowClass, WORD key, const std::vector<WORD>& held = {}) {
    return OpenedWhile(windowClass, [&] { Press(key, held); });
}

void PutFilesOnClipboard(const std::vector<std::wstring>& paths) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const HGLOBAL list = MakeFileList(paths);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(::SetClipboardData(CF_HDROP, list), nullptr);
    ::CloseClipboard();
}

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        State().firstStart = 0;
        WriteSetting(L"Delete", L"0");
        WriteSetting(L"Minimiert", L"0");
        WriteSetting(L"HotRegion", L"0");
        WriteSetting(L"Sprache", L"English");
        ConnectWindows();
        Main().SetTexts();
        ProgramRuns().lstDateienDec().Clear();
        ProgramRuns().lstDateienEnc().Clear();
    }
    void TearDown() override {
        for (Form* form : std::initializer_list<Form*>{
                 &Forms().Get<frmKey>(), &Forms().Get<frmKeyDirect>(), &Forms().Get<frmSettings>(),
                 &Forms().Get<frmInfo>(), &Forms().Get<frmFavoriten>(),
                 &Forms().Get<frmSpracheinstellung>(), &Forms().Get<frmProgress>()}) {
            form->Unload();
        }
        ProgramRuns().lstDateienEnc().Clear();
        DoEvents();
    }
    static frmMain& Main() { return Forms().Get<frmMain>(); }
    static frmKey& Key() { return Forms().Get<frmKey>(); }
    static frmSettings& Settings() { return Forms().Get<frmSettings>(); }
};

struct WindowKeys {
    const char* window;
    std::function<Form&()> form;
    // The controls that Tab reaches in turn, from the one focused when the window opens.
    std::function<std::vector<HWND>()> order;
    bool escCloses;
};

TEST_F(Keyboard,
       EachWindowFocusesItsFirstControlTabGoesRoundBothWaysAndEscDoesWhatItsCloseBoxDoes) {
    const WindowKeys windows[] = {
        {"encryption key dialog", [] -> Form& { return Key(); },
         [] {
             // Encrypt is unavailable until six characters are typed; the keyboard button shows
             // only where the on-screen keyboard exists.
             return std::vector<HWND>{Key().txtKey(0).Hwnd(), Key().txtKey(1).Hwnd(),
                                      Key().RevealButton().Hwnd(), Key().DeleteHintLabel()};
         },
         true},
        {"decryption key dialog", [] -> Form& { return Forms().Get<frmKeyDirect>(); },
         [] {
             frmKeyDirect& dialog = Forms().Get<frmKeyDirect>();
             return std::vector<HWND>{dialog.txtKeyDirect().Hwnd(), dialog.cmdKeyDirect().Hwnd(),
                                      dialog.RevealButton().Hwnd(), dialog.DeleteHintLabel()};
         },
         true},
        {"settings window", [] -> Form& { return Settings(); },
         [] {
             frmSettings& settings = Settings();
             return std::vector<HWND>{
                 settings.chkFileDel().Hwnd(),      settings.chkRegister().Hwnd(),
                 settings.chkHotRegion().Hwnd(),    settings.chkContextMenue().Hwnd(),
                 settings.chkMinimized().Hwnd(),    settings.chkFavStart().Hwnd(),
                 settings.cmdHotRegionSet().Hwnd(), settings.hsbTransparent().Hwnd(),
                 settings.cmdSettingsOK().Hwnd()};
         },
         true},
        {"about window", [] -> Form& { return Forms().Get<frmInfo>(); },
         [] {
             frmInfo& about = Forms().Get<frmInfo>();
             return std::vector<HWND>{about.cmdOK().Hwnd(), about.lblURL().Hwnd(),
                                      about.pbLiveUpdate().Hwnd(), about.pbFacebook().Hwnd(),
                                      about.pbEmail().Hwnd()};
         },
         true},
        {"favourites window", [] -> Form& { return Forms().Get<frmFavoriten>(); },
         [] {
             frmFavoriten& favourites = Forms().Get<frmFavoriten>();
             return std::vector<HWND>{favourites.lstFavoriten().Hwnd(),
                                      favourites.ucSBFav().Hwnd()};
         },
         true},
        {"language chooser", [] -> Form& { return Forms().Get<frmSpracheinstellung>(); },
         [] {
             frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
             return std::vector<HWND>{chooser.cboSprachen().Hwnd(), chooser.cmdSpracheSet().Hwnd()};
         },
         false},
        {"drop zone", [] -> Form& { return Main(); },
         [] { return std::vector<HWND>{Main().DropZonePicture().Hwnd()}; }, false},
    };
    for (const WindowKeys& window : windows) {
        SCOPED_TRACE(window.window);
        Form& form = window.form();
        Activate(form);
        const std::vector<HWND> order = window.order();
        EXPECT_EQ(::GetFocus(), order.front()) << "focus when the window opens";
        for (std::size_t step = 1; step <= order.size(); ++step) {
            Press(VK_TAB);
            EXPECT_EQ(::GetFocus(), order[step % order.size()]) << "Tab number " << step;
        }
        for (std::size_t step = 1; step <= order.size(); ++step) {
            Press(VK_TAB, {VK_SHIFT});
            EXPECT_EQ(::GetFocus(), order[(order.size() * 2 - step) % order.size()])
                << "Shift+Tab number " << step;
        }
        Press(VK_ESCAPE);
        PumpAWhile();
        EXPECT_EQ(form.IsLoaded() && form.Visible(), !window.escCloses) << "after Esc";
        // The drop zone's unload ends the program.
        if (&form == &Main()) {
            form.Hide();
        } else {
            form.Unload();
        }
        DoEvents();
    }
    Main().Hide();
}

TEST_F(Keyboard, FocusComesBackToTheControlThatHadItWhenTheUserReturnsToTheWindow) {
    Activate(Settings());
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), Settings().chkHotRegion().Hwnd());
    Activate(Forms().Get<frmInfo>());
    EXPECT_EQ(::GetFocus(), Forms().Get<frmInfo>().cmdOK().Hwnd());
    Activate(Settings());
    EXPECT_EQ(::GetFocus(), Settings().chkHotRegion().Hwnd());
}

TEST_F(Keyboard, TheEncryptionDialogIsTypedEndToEndAndItsBoxesGiveTheFocusBack) {
    Activate(Key());
    Type(L"correct horse");
    EXPECT_EQ(Key().txtKey(0).Text(), L"correct horse");
    // Enter in the key field moves on, as Tab does.
    Press(VK_RETURN);
    EXPECT_EQ(::GetFocus(), Key().txtKey(1).Hwnd());
    Type(L"correct horsf");
    // Enter in the repetition field confirms: the keys differ, the box says so, owned by the
    // dialog and above the drop zone.
    const ModalSeen box = OpenedBy(L"#32770", VK_RETURN);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.owner, Key().Hwnd());
    EXPECT_TRUE(box.topmost);
    ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() == Key().Hwnd(); }));
    EXPECT_EQ(::GetFocus(), Key().txtKey(0).Hwnd());
    EXPECT_EQ(Key().txtKey(0).Text(), L"");
    // The next keys land in the key field again; with six the Encrypt button joins the order.
    Type(L"abcdefgh");
    EXPECT_EQ(Key().txtKey(0).Text(), L"abcdefgh");
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_EQ(::GetFocus(), Key().cmdKey().Hwnd());
}

TEST_F(Keyboard, APassPhraseTheCodePageCannotHoldIsRefusedAndTheFocusComesBack) {
    Activate(Key());
    TypeCharacters(L"\u043F\u0430\u0440\u043E\u043B\u044C12");
    ASSERT_EQ(Key().txtKey(0).Text(), L"\u043F\u0430\u0440\u043E\u043B\u044C12");
    Press(VK_TAB);
    TypeCharacters(L"\u043F\u0430\u0440\u043E\u043B\u044C12");
    const ModalSeen box = OpenedBy(L"#32770", VK_RETURN);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.owner, Key().Hwnd());
    ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() == Key().Hwnd(); }));
    EXPECT_EQ(::GetFocus(), Key().txtKey(0).Hwnd());
    EXPECT_EQ(Key().txtKey(0).Text(), L"");
    EXPECT_EQ(Key().txtKey(1).Text(), L"");
    EXPECT_TRUE(Key().Visible()) << "nothing ran";
}

TEST_F(Keyboard, TheBoxAtTheLongestPassPhraseGivesTheFocusBackToTheKeyField) {
    Activate(Key());
    Type(std::wstring(31, L'k'));
    const ModalSeen box = OpenedBy(L"#32770", 'K');
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.owner, Key().Hwnd());
    ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() == Key().Hwnd(); }));
    EXPECT_EQ(::GetFocus(), Key().txtKey(0).Hwnd());
    Press(VK_BACK);
    EXPECT_EQ(Key().txtKey(0).Text().size(), 31u);
}

TEST_F(Keyboard, SpaceAndEnterPressTheDrawnControlsOfTheKeyDialog) {
    Activate(Key());
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), Key().RevealButton().Hwnd());
    ASSERT_TRUE(Key().txtKey(0).Masked());
    Press(VK_SPACE);
    EXPECT_FALSE(Key().txtKey(0).Masked());
    Press(VK_RETURN);
    EXPECT_TRUE(Key().txtKey(0).Masked());
    // The option label switches the delete option.
    Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), Key().DeleteHintLabel());
    const StoredFlag before = State().deleteOption;
    Press(VK_SPACE);
    EXPECT_NE(State().deleteOption, before);
    Press(VK_SPACE);
    EXPECT_EQ(State().deleteOption, before);
}

TEST_F(Keyboard, SettingsAreChangedWithSpaceAndClosedWithEnter) {
    Activate(Settings());
    ASSERT_EQ(::GetFocus(), Settings().chkFileDel().Hwnd());
    Press(VK_SPACE);
    EXPECT_EQ(Settings().chkFileDel().Value(), 1);
    EXPECT_EQ(ReadText(Setting::Delete), L"1");
    Press(VK_SPACE);
    EXPECT_EQ(Settings().chkFileDel().Value(), 0);
    // Enter on a check box presses the default button, OK.
    Press(VK_RETURN);
    EXPECT_FALSE(Settings().IsLoaded());
}

TEST_F(Keyboard, TheSliderMovesWithTheArrowsPagesAndEnds) {
    Activate(Settings());
    for (int tab = 0; tab < 7; ++tab) {
        Press(VK_TAB);
    }
    ucProgressBar& slider = Settings().hsbTransparent();
    ASSERT_EQ(::GetFocus(), slider.Hwnd());
    const struct {
        WORD key;
        int value;
    } steps[] = {{VK_HOME, 40},  {VK_RIGHT, 41}, {VK_UP, 42},   {VK_LEFT, 41}, {VK_DOWN, 40},
                 {VK_DOWN, 40},  {VK_PRIOR, 61}, {VK_NEXT, 40}, {VK_END, 255}, {VK_RIGHT, 255},
                 {VK_NEXT, 234}, {VK_LEFT, 233}, {VK_HOME, 40}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(slider.Value(), step.value) << "key " << step.key;
    }
}

TEST_F(Keyboard, TheHotEdgesPageIsReachedChangedAndLeftWithTheKeys) {
    // As the drop zone's menu opens it.
    Main().links.showSettings();
    Activate(Settings());
    for (int tab = 0; tab < 6; ++tab) {
        Press(VK_TAB);
    }
    ASSERT_EQ(::GetFocus(), Settings().cmdHotRegionSet().Hwnd());
    Press(VK_SPACE);
    EXPECT_FALSE(::IsWindowVisible(Settings().fraForm().Hwnd()));
    EXPECT_EQ(::GetFocus(), Settings().lblStatus(0).Hwnd());
    const std::wstring before = Settings().lblStatus(0).Text();
    Press(VK_SPACE);
    EXPECT_NE(Settings().lblStatus(0).Text(), before);
    // The options below the page are out of the order while it shows.
    for (int edge = 1; edge < kEdgeCount; ++edge) {
        Press(VK_TAB);
        EXPECT_EQ(::GetFocus(), Settings().lblStatus(edge).Hwnd());
    }
    Press(VK_TAB);
    EXPECT_EQ(::GetFocus(), Settings().cmdHotRegionOK().Hwnd());
    Press(VK_TAB);
    EXPECT_EQ(::GetFocus(), Settings().lblStatus(0).Hwnd());
    Press(VK_TAB, {VK_SHIFT});
    Press(VK_RETURN);
    EXPECT_TRUE(::IsWindowVisible(Settings().fraForm().Hwnd()));
    EXPECT_EQ(::GetFocus(), Settings().cmdHotRegionSet().Hwnd());
}

TEST_F(Keyboard, TheDropZonesMenuOpensWithEnterShiftF10AndTheContextMenuKey) {
    const struct {
        const char* keys;
        WORD key;
        std::vector<WORD> held;
    } presses[] = {
        {"Enter", VK_RETURN, {}}, {"Shift+F10", VK_F10, {VK_SHIFT}}, {"Apps", VK_APPS, {}}};
    Activate(Main());
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() == Main().Hwnd(); }));
        ASSERT_EQ(::GetFocus(), Main().DropZonePicture().Hwnd());
        EXPECT_TRUE(OpenedBy(L"#32768", press.key, press.held).seen);
    }
    Main().Hide();
}

TEST_F(Keyboard, TheTrayIconsKeyboardSelectionOpensTheMenu) {
    // Enter, Space and Shift+F10 on an icon of the notification area's first version reach the
    // program as the right button's press and release.
    Main().Load();
    const ModalSeen menu = OpenedWhile(L"#32768", [] {
        for (const UINT report : {WM_RBUTTONDOWN, WM_RBUTTONUP}) {
            ::PostMessageW(Main().Hwnd(), kTrayCallbackMessage, kTrayIconId, report);
        }
    });
    EXPECT_TRUE(menu.seen);
}

TEST_F(Keyboard, CtrlVOnTheDropZoneTakesCopiedFilesAsADrop) {
    const fs::path folder = FreshFolder(L"paste-zone");
    const fs::path file = MakeFile(folder / L"report.txt", "plain");
    PutFilesOnClipboard({file.wstring()});
    Activate(Main());
    ASSERT_EQ(::GetFocus(), Main().DropZonePicture().Hwnd()) << ClassOf(::GetFocus());
    Press('V', {VK_CONTROL});
    ASSERT_TRUE(PumpUntil([] { return Key().IsLoaded() && Key().Visible(); }));
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 1);
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Item(0), file.wstring());
    EXPECT_EQ(::GetActiveWindow(), Key().Hwnd());
    EXPECT_EQ(::GetFocus(), Key().txtKey(0).Hwnd());
    Main().Hide();
}

TEST_F(Keyboard, CtrlVOnTheFavouritesListAddsCopiedFilesAndItsMenuOpensFromTheKeyboard) {
    const fs::path folder = FreshFolder(L"paste-favourites");
    const fs::path file = MakeFile(folder / L"notes.txt", "plain");
    fs::remove(ProgramFolder() / L"ZYR-Fav");
    PutFilesOnClipboard({file.wstring()});
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    Activate(favourites);
    ASSERT_EQ(::GetFocus(), favourites.lstFavoriten().Hwnd());
    Press('V', {VK_CONTROL});
    ASSERT_TRUE(PumpUntil([&] { return favourites.Entries().size() == 1; }));
    EXPECT_EQ(favourites.Entries().front(), file.wstring());
    EXPECT_TRUE(OpenedBy(L"#32768", VK_F10, {VK_SHIFT}).seen);
    EXPECT_TRUE(OpenedBy(L"#32768", VK_APPS).seen);
    favourites.Unload();
    fs::remove(ProgramFolder() / L"ZYR-Fav");
}

// The list changed from the keyboard and the window closed with Esc, while a folder stands where
// the favourites file goes: the box says so in front of everything, Enter closes it, and the folder
// and what it holds stay.
TEST_F(Keyboard, AFavouritesSaveThatFailsAtEscSaysSoAndKeepsWhatStandsThere) {
    const fs::path folder = FreshFolder(L"paste-favourites-blocked");
    const fs::path file = MakeFile(folder / L"notes.txt", "plain");
    const fs::path stored = ProgramFolder() / L"ZYR-Fav";
    fs::remove_all(stored);
    const fs::path inside = MakeFile(stored / L"kept.txt", "kept");
    PutFilesOnClipboard({file.wstring()});
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    Activate(favourites);
    ASSERT_EQ(::GetFocus(), favourites.lstFavoriten().Hwnd()) << ClassOf(::GetFocus());
    Press('V', {VK_CONTROL});
    ASSERT_TRUE(PumpUntil([&] { return favourites.Entries().size() == 1; }));

    const ModalSeen box = OpenedBy(L"#32770", VK_ESCAPE);

    EXPECT_TRUE(box.seen);
    EXPECT_TRUE(box.topmost);
    EXPECT_FALSE(favourites.IsLoaded());
    EXPECT_EQ(ReadAll(inside), "kept");
    fs::remove_all(stored);
}

TEST_F(Keyboard, TheLanguageChooserIsPassedWithTheArrowsAndEnter) {
    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    Activate(chooser);
    ASSERT_EQ(::GetFocus(), chooser.cboSprachen().Hwnd());
    ASSERT_EQ(chooser.cboSprachen().Count(), 2);
    Press(VK_HOME);
    EXPECT_EQ(State().languageName, chooser.cboSprachen().Item(0));
    Press(VK_DOWN);
    const std::wstring chosen = chooser.cboSprachen().Item(1);
    EXPECT_EQ(State().languageName, chosen);
    Press(VK_RETURN);
    EXPECT_FALSE(chooser.IsLoaded());
    EXPECT_EQ(ReadText(Setting::Sprache), chosen);
    ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
}

TEST_F(Keyboard, AltF4LeavesTheProgressWindowOfARunInPlace) {
    frmProgress& progress = Forms().Get<frmProgress>();
    progress.ShowFile(L"large.bin");
    Activate(progress);
    Press(VK_F4, {VK_MENU});
    PumpAWhile();
    EXPECT_TRUE(progress.IsLoaded() && progress.Visible());
}

} // namespace
