// Every control a person acts on in each window, as a screen reader reads it through the platform:
// its name and role, the bars' values, the states that change as the window is used and the
// default actions. The windows are the program's own, in process, with the English texts.
#include "AccessibleRead.h"
#include "SentInput.h"
#include "TestFolder.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/OpenAddress.h"
#include "program/ApplyTexts.h"
#include "program/ConnectWindows.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One control with the name and role a screen reader should be given for it. The first field only
// labels the control in a failure.
struct Expected {
    const char* what;
    HWND window;
    const wchar_t* name;
    long role;
};

void ExpectRead(const std::vector<Expected>& controls) {
    for (const Expected& control : controls) {
        SCOPED_TRACE(control.what);
        // A missing window ends the whole function, so the rows after it are not read. A wrong
        // name or role lets the remaining rows go on.
        ASSERT_NE(control.window, nullptr);
        const ReaderView read = ReadClient(control.window);
        EXPECT_EQ(read.name, control.name);
        EXPECT_EQ(read.role, control.role) << RoleText(read.role);
    }
}

// True only if all the given bits are set, so a combined mask asks for each of its states.
bool Has(HWND window, long state) {
    return (ReadClient(window).state & state) == state;
}

// The reader's own way to act on a control; the action itself comes on a later turn of the loop.
void DoDefaultAction(HWND window) {
    const Microsoft::WRL::ComPtr<IAccessible> object = ClientObject(window);
    ASSERT_NE(object, nullptr);
    // Selects the object itself and not one of its children, which is what the identifier 0
    // (CHILDID_SELF) as a long integer means to the interface.
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
    // Without this the callers, which look at the result straight away, would still see the old
    // state.
    DoEvents();
}

// Caps Lock off as this thread's keyboard state sees it, so the key dialogs' panel is known.
void CapsLockOff() {
    // The whole table is read, one entry changed and the table written back, so the other keys
    // keep their state. It belongs to the calling thread: the keyboard's real Caps Lock stays as
    // it is.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CAPITAL] = 0;
    ::SetKeyboardState(keys);
}

// Loads the program's windows with known options and English texts. Message boxes are collected
// instead of shown, and since no test here expects one, TearDown fails if any came.
class ReaderInWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, because the accessible objects that the tests ask for are COM objects.
        ASSERT_TRUE(m_com.Started());
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        // State belongs to the whole process and the settings to a file, so values changed by one
        // test would reach the next. The edges and the delete option are therefore put back to off
        // here.
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        State().deleteOption = StoredFlag::Off;
        State().hotRegionEdges = HotRegionEdges{L"0", L"0", L"0", L"0"};
        WriteSetting(L"Delete", L"0");
        // With this value the favourites window is expected to say "Full paths".
        WriteSetting(L"Pfad", L"0");
        SetMessageHandler([this](std::wstring_view text, std::wstring_view, MessageIcon) {
            m_messages.emplace_back(text);
        });
        SetOpenHandler([this](HWND, std::wstring_view address) { m_opened.emplace_back(address); });
        ConnectWindows();
        // Set for each test, since the chooser's own test points it to a folder with a single bare
        // language.
        Chooser().SetLanguageFolder(ProgramFolder());
        ApplyTexts();
    }
    void TearDown() override {
        for (Form* form : std::initializer_list<Form*>{
                 &Forms().Get<frmKey>(), &Forms().Get<frmKeyDirect>(), &Forms().Get<frmSettings>(),
                 &Forms().Get<frmInfo>(), &Forms().Get<frmFavoriten>(), &Forms().Get<frmProgress>(),
                 &Chooser()}) {
            form->Unload();
        }
        // Pending events run while the handlers are still in place, so a late message box is noted
        // instead of being shown.
        DoEvents();
        SetMessageHandler({});
        SetOpenHandler({});
        // The text after the expectation is evaluated only when it fails, and then the list has a
        // first entry to show.
        EXPECT_TRUE(m_messages.empty()) << "a message box: " << m_messages.front();
    }

    static frmKey& Key() { return Forms().Get<frmKey>(); }
    static frmKeyDirect& KeyDirect() { return Forms().Get<frmKeyDirect>(); }
    static frmSettings& Settings() { return Forms().Get<frmSettings>(); }
    static frmInfo& About() { return Forms().Get<frmInfo>(); }
    static frmSpracheinstellung& Chooser() { return Forms().Get<frmSpracheinstellung>(); }
    // The chooser shown as at a start: its activation picks a language from its folder.
    static void ShowChooser() {
        Chooser().Show();
        ::SendMessageW(Chooser().Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    }

    ComStarted m_com;
    std::vector<std::wstring> m_messages;
    std::vector<std::wstring> m_opened;
};

} // namespace

TEST_F(ReaderInWindows, TheKeyDialogsNameEveryControlAPersonActsOn) {
    // Both dialogs share the controls of their common base, so one list covers the two. What
    // differs, such as Encrypt and Decrypt, is read after the loop.
    for (KeyDialog* dialog : std::initializer_list<KeyDialog*>{&Key(), &KeyDirect()}) {
        dialog->Show();
        ExpectRead({
            {"reveal button", dialog->RevealButton().Hwnd(), L"Show the key",
             ROLE_SYSTEM_PUSHBUTTON},
            {"delete option", dialog->DeleteHintLabel(), L"Originals", ROLE_SYSTEM_CHECKBUTTON},
            {"keyboard button", dialog->KeyboardButton().Hwnd(), L"Open the on-screen keyboard",
             ROLE_SYSTEM_PUSHBUTTON},
            {"status bar", dialog->StatusBar().Hwnd(), L"", ROLE_SYSTEM_STATUSBAR},
        });
    }
    ExpectRead({
        {"encrypt button", Key().cmdKey().Hwnd(), L"Encrypt", ROLE_SYSTEM_PUSHBUTTON},
        {"key quality", Key().ucPBKey().Hwnd(), L"Key quality", ROLE_SYSTEM_PROGRESSBAR},
        {"decrypt button", KeyDirect().cmdKeyDirect().Hwnd(), L"Decrypt", ROLE_SYSTEM_PUSHBUTTON},
    });
}

TEST_F(ReaderInWindows, TheEncryptionDialogsStatesAndValuesFollowTheTyping) {
    CapsLockOff();
    Key().Show();
    // Brings the Caps Lock panel up to date by a direct call, so the test does not depend on when
    // a timer runs.
    Key().CapsLockTick();
    const HWND encrypt = Key().cmdKey().Hwnd();
    const HWND quality = Key().ucPBKey().Hwnd();
    const HWND bar = Key().StatusBar().Hwnd();
    EXPECT_TRUE(Has(encrypt, STATE_SYSTEM_UNAVAILABLE)) << "shorter than six characters";
    EXPECT_FALSE(Has(encrypt, STATE_SYSTEM_FOCUSABLE));
    EXPECT_EQ(ReadClient(quality).value, L"0%");
    // The bar's value joins its panels: the state of Caps Lock, then the number of characters
    // typed.
    EXPECT_EQ(ReadClient(bar).value, L"Caps Lock is off, 0");
    EXPECT_TRUE(Has(Key().KeyboardButton().Hwnd(), STATE_SYSTEM_INVISIBLE))
        << "shown only where the system has an on-screen keyboard";

    // Exactly six characters, the shortest key that enables the button.
    Type(Key().txtKey(0).Hwnd(), L"abcdef");
    EXPECT_FALSE(Has(encrypt, STATE_SYSTEM_UNAVAILABLE));
    EXPECT_TRUE(Has(encrypt, STATE_SYSTEM_FOCUSABLE));
    EXPECT_EQ(ReadClient(quality).value, L"24%");
    EXPECT_EQ(ReadClient(bar).value, L"Caps Lock is off, 6");
    // Added to the text already there: six and three make the 9 in the status bar. A capital, a
    // digit and a sign now join the small letters.
    Type(Key().txtKey(0).Hwnd(), L"A1!");
    EXPECT_EQ(ReadClient(quality).value, L"100%");
    EXPECT_EQ(ReadClient(bar).value, L"Caps Lock is off, 9");

    ::SetFocus(encrypt);
    // The states below mean nothing unless the focus really went there, so the test stops here if
    // it did not.
    ASSERT_EQ(::GetFocus(), encrypt);
    EXPECT_TRUE(Has(encrypt, STATE_SYSTEM_FOCUSED));
    EXPECT_FALSE(Has(Key().RevealButton().Hwnd(), STATE_SYSTEM_FOCUSED));

    // The reveal button says what a press does next.
    const HWND reveal = Key().RevealButton().Hwnd();
    Click(reveal);
    EXPECT_EQ(ReadClient(reveal).name, L"Hide the key");
    // The click above and the reader's action have to do the same, so the second one brings the
    // first name back.
    DoDefaultAction(reveal);
    EXPECT_EQ(ReadClient(reveal).name, L"Show the key");
}

TEST_F(ReaderInWindows, TheDeleteOptionIsTickedWhileItsTextSaysTheOriginalsGo) {
    KeyDirect().Show();
    const HWND option = KeyDirect().DeleteHintLabel();
    ReaderView read = ReadClient(option);
    EXPECT_EQ(read.value, L"will be kept");
    EXPECT_EQ(read.state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(read.defaultAction, L"Check");

    // The reader's action switches the option as a click does, in both dialogs.
    DoDefaultAction(option);
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    // The option was switched in one dialog but is shared through State, so the other dialog's
    // label must tell the new state as well.
    for (const HWND label : {option, Key().DeleteHintLabel()}) {
        read = ReadClient(label);
        EXPECT_EQ(read.value, L"will be deleted");
        EXPECT_NE(read.state & STATE_SYSTEM_CHECKED, 0);
        EXPECT_EQ(read.defaultAction, L"Uncheck");
    }
}

TEST_F(ReaderInWindows, TheSettingsWindowNamesBothPagesControls) {
    Settings().Show();
    // The edges and the editor's OK in the list below belong to the hot-region editor, so it is
    // brought up before they are read.
    ShowHotRegionStatus();
    ExpectRead({
        {"hot-region button", Settings().cmdHotRegionSet().Hwnd(), L"Hot screen edges",
         ROLE_SYSTEM_PUSHBUTTON},
        {"transparency", Settings().hsbTransparent().Hwnd(), L"Transparency", ROLE_SYSTEM_SLIDER},
        {"OK", Settings().cmdSettingsOK().Hwnd(), L"OK", ROLE_SYSTEM_PUSHBUTTON},
        {"top edge", Settings().lblStatus(kEdgeOben).Hwnd(), L"Top edge", ROLE_SYSTEM_CHECKBUTTON},
        {"left edge", Settings().lblStatus(kEdgeLinks).Hwnd(), L"Left edge",
         ROLE_SYSTEM_CHECKBUTTON},
        {"right edge", Settings().lblStatus(kEdgeRechts).Hwnd(), L"Right edge",
         ROLE_SYSTEM_CHECKBUTTON},
        {"bottom edge", Settings().lblStatus(kEdgeUnten).Hwnd(), L"Bottom edge",
         ROLE_SYSTEM_CHECKBUTTON},
        {"editor's OK", Settings().cmdHotRegionOK().Hwnd(), L"OK", ROLE_SYSTEM_PUSHBUTTON},
    });
    // The options are standard check boxes: the platform's object names them by their captions.
    const struct {
        CheckBox& box;
        const wchar_t* name;
    } boxes[] = {
        {Settings().chkFileDel(), L"Delete originals after a run"},
        {Settings().chkRegister(), L"Open .zyr files with Murvello"},
        {Settings().chkHotRegion(), L"Hot screen edges"},
        {Settings().chkContextMenue(), L"Explorer context menu entry"},
        {Settings().chkMinimized(), L"Start minimised"},
        {Settings().chkFavStart(), L"Favourites at start and exit"},
    };
    // Only the names are compared here.
    for (const auto& entry : boxes) {
        EXPECT_EQ(ReadClient(entry.box.Hwnd()).name, entry.name);
    }
}

TEST_F(ReaderInWindows, TheSliderTellsItsPositionAndTheEdgesTheirState) {
    Settings().Show();
    ShowHotRegionStatus();
    // If the value were not accepted, the reader would go on telling the old position, so the test
    // stops. Two different values show that the reader follows the slider.
    ASSERT_TRUE(Settings().hsbTransparent().SetValue(200));
    EXPECT_EQ(ReadClient(Settings().hsbTransparent().Hwnd()).value, L"200");
    ASSERT_TRUE(Settings().hsbTransparent().SetValue(40));
    EXPECT_EQ(ReadClient(Settings().hsbTransparent().Hwnd()).value, L"40");

    Settings().cmdHotRegionSet().onClick();
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        // SetUp stored "0" for all four edges, so each has to start unticked.
        const ReaderView read = ReadClient(Settings().lblStatus(edge).Hwnd());
        EXPECT_EQ(read.value, L"off") << edge;
        EXPECT_EQ(read.state & STATE_SYSTEM_CHECKED, 0) << edge;
    }
    Settings().ShowEdge(kEdgeOben, true);
    EXPECT_TRUE(Has(Settings().lblStatus(kEdgeOben).Hwnd(), STATE_SYSTEM_CHECKED));
    EXPECT_EQ(ReadClient(Settings().lblStatus(kEdgeOben).Hwnd()).value, L"on");

    // The reader's action switches an edge as a click does.
    DoDefaultAction(Settings().lblStatus(kEdgeRechts).Hwnd());
    // The action must reach the stored state, not just the picture. The left edge is checked at
    // the end to show that only the chosen one changed.
    EXPECT_EQ(State().hotRegionEdges.rechts, L"1");
    const ReaderView right = ReadClient(Settings().lblStatus(kEdgeRechts).Hwnd());
    EXPECT_EQ(right.value, L"on");
    EXPECT_NE(right.state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_FALSE(Has(Settings().lblStatus(kEdgeLinks).Hwnd(), STATE_SYSTEM_CHECKED));
}

TEST_F(ReaderInWindows, TheAboutWindowsButtonsAreNamedByTheirTooltipsAndTheLinkLeadsToTheSite) {
    About().Show();
    ExpectRead({
        {"update check", About().pbLiveUpdate().Hwnd(), L"Check for a new version",
         ROLE_SYSTEM_PUSHBUTTON},
        {"social page", About().pbFacebook().Hwnd(), L"Murvello on Facebook",
         ROLE_SYSTEM_PUSHBUTTON},
        {"contact", About().pbEmail().Hwnd(), L"Write us an e-mail", ROLE_SYSTEM_PUSHBUTTON},
        {"web site", About().lblURL().Hwnd(), L"ZYR Website", ROLE_SYSTEM_LINK},
        {"OK", About().cmdOK().Hwnd(), L"OK", ROLE_SYSTEM_PUSHBUTTON},
    });
    const ReaderView ticker = ReadClient(About().Ticker().Hwnd());
    EXPECT_EQ(ticker.role, ROLE_SYSTEM_GRAPHIC) << RoleText(ticker.role);
    // The credits themselves begin with a run of blanks for the scrolling. The name has to start
    // at the first visible characters instead.
    EXPECT_EQ(ticker.name.rfind(L">>> Murvello v", 0), 0u) << "the credits from their start";
    EXPECT_NE(ticker.name.find(L"Thank you for using Murvello!"), std::wstring::npos);

    DoDefaultAction(About().lblURL().Hwnd());
    // Comparing the whole list also shows that the address was opened just once.
    EXPECT_EQ(m_opened, std::vector<std::wstring>{WebAddress(WebPage::WebSite)});
    EXPECT_FALSE(About().IsLoaded()) << "following the link closes the window";
}

TEST_F(ReaderInWindows, TheFavouritesPathSwitchTellsThePathsStored) {
    Forms().Get<frmFavoriten>().Show();
    const HWND bar = Forms().Get<frmFavoriten>().ucSBFav().Hwnd();
    const ReaderView read = ReadClient(bar);
    // The name says what the switch is for, while the value further down says which kind of path
    // is in force now.
    EXPECT_EQ(read.name, L"Store relative paths");
    EXPECT_EQ(read.role, ROLE_SYSTEM_STATUSBAR) << RoleText(read.role);
    EXPECT_EQ(read.value, L"Full paths");
    EXPECT_NE(read.state & STATE_SYSTEM_FOCUSABLE, 0) << "Tab reaches it";
}

TEST_F(ReaderInWindows, TheProgressBarIsNamedByWhatTheRunDoesAndTellsItsShare) {
    frmProgress& progress = Forms().Get<frmProgress>();
    progress.Load();
    progress.SetCaption(L"Encrypting...");
    progress.Show();
    const HWND bar = progress.ProgressBar().Hwnd();
    // The fraction is not told: 45.4 is read as "45%".
    SetProgress(45.4);
    ReaderView read = ReadClient(bar);
    EXPECT_EQ(read.name, L"Encrypting...");
    EXPECT_EQ(read.role, ROLE_SYSTEM_PROGRESSBAR) << RoleText(read.role);
    EXPECT_EQ(read.value, L"45%");
    SetProgress(100.0);
    EXPECT_EQ(ReadClient(bar).value, L"100%");
    // Changing the caption while the window is open must change the bar's name too, so the name
    // cannot be fixed when the window is created.
    progress.SetCaption(L"Decrypting...");
    EXPECT_EQ(ReadClient(bar).name, L"Decrypting...");
}

TEST_F(ReaderInWindows, TheDropZoneIsNamedAfterTheProgramAndTakesTheFocus) {
    frmMain& main = Forms().Get<frmMain>();
    main.Show();
    const HWND zone = main.DropZonePicture().Hwnd();
    ::SetFocus(zone);
    ASSERT_EQ(::GetFocus(), zone);
    const ReaderView read = ReadClient(zone);
    EXPECT_EQ(read.name, L"Murvello");
    EXPECT_EQ(read.role, ROLE_SYSTEM_CLIENT) << RoleText(read.role);
    // The mask drops all other states, so this asks for both bits and ignores the rest.
    EXPECT_EQ(read.state & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
}

TEST_F(ReaderInWindows, TheChooserIsNamedByItsCaptionOrByWhatItShows) {
    // A later start: the texts are on, the caption says it.
    ShowChooser();
    EXPECT_EQ(WindowText(Chooser().Hwnd()), L"Language");
    ExpectRead({{"chooser", Chooser().Hwnd(), L"Language", ROLE_SYSTEM_DIALOG}});
    // Unloaded between the parts, so that the next ShowChooser builds its caption from the texts
    // then in State.
    Chooser().Unload();

    // The first start: no language yet, a blank caption; the language picked names the window.
    State().texts = StringTable{};
    ShowChooser();
    EXPECT_EQ(WindowText(Chooser().Hwnd()), L" ");
    ExpectRead({{"chooser at the first start", Chooser().Hwnd(), L"Language", ROLE_SYSTEM_DIALOG}});
    Chooser().Unload();

    // A language without the word: the name of the language picked.
    const fs::path folder = FreshFolder(L"bare-language");
    // The file holds nothing but its heading line, so it has no word for the window, and "Bare"
    // from the file name is what remains.
    MakeFile(folder / L"Bare.lng", "000 MURVELLO LANGUAGEFILE\r\n");
    Chooser().SetLanguageFolder(folder);
    State().texts = StringTable{};
    ShowChooser();
    EXPECT_EQ(WindowText(Chooser().Hwnd()), L" ");
    ExpectRead({{"chooser with a bare language", Chooser().Hwnd(), L"Bare", ROLE_SYSTEM_DIALOG}});
}

TEST_F(ReaderInWindows, AControlsObjectKeptAfterItsWindowClosedAnswersDisconnected) {
    Key().Show();
    // This pointer holds a reference, so the object lives on after its window has gone, as it does
    // when a screen reader keeps one.
    const Microsoft::WRL::ComPtr<IAccessible> object = ClientObject(Key().cmdKey().Hwnd());
    ASSERT_NE(object, nullptr);
    // Proves that the object answers while the window exists, so the error below can only come
    // from the closing.
    EXPECT_EQ(Read(object.Get()).name, L"Encrypt");
    Key().Unload();
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), RPC_E_DISCONNECTED);
    // No string may be handed out together with the error, since a caller that sees the failure
    // would not free it.
    EXPECT_EQ(name, nullptr);
}
