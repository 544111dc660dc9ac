// The key dialogs in process, driven by real window messages: typing, the confirm rules and their
// messages (answered by a recording handler), the reveal button, the option label and a whole run.
#include "TestFolder.h"

#include "core/crypto/clsTwofish.h"

#include "SentInput.h"
#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/common/PathText.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/KeyDialog.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#undef EncryptFile

namespace fs = std::filesystem;

namespace {

// One message as the handler got it. The handler is passed string views, so both parts are copied
// here and can still be compared after the dialog has finished.
struct Seen {
    std::wstring text;
    std::wstring title;
};

// SendMessageW calls the window procedure directly, so the key has been fully handled when this
// returns. A run started by it may still have posted messages waiting, which is why some tests
// call DoEvents afterwards.
void Enter(HWND field) {
    ::SendMessageW(field, WM_CHAR, VK_RETURN, 1);
}

// Ctrl held as this thread's keyboard state sees it, for the Ctrl+V test.
class ControlHeld {
  public:
    // The high bit, 0x80, is how a held key looks in the key state table. The destructor clears it
    // again however the scope is left, so later input is not taken for Ctrl combinations.
    ControlHeld() { SetControl(0x80); }
    ~ControlHeld() { SetControl(0); }
    ControlHeld(const ControlHeld&) = delete;
    ControlHeld& operator=(const ControlHeld&) = delete;

  private:
    // Reads the whole table first and changes two entries, so the other keys keep their state.
    // Only this thread's table is changed, not the physical keyboard.
    static void SetControl(BYTE state) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = state;
        keys[VK_LCONTROL] = state;
        ::SetKeyboardState(keys);
    }
};

// The ASSERT macros return from this helper only, not from the test that calls it, and they
// compile here only because it returns void.
void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The clipboard needs a movable block. The size counts the terminator: 40 characters take 41 *
    // sizeof(wchar_t) bytes. Once SetClipboardData has accepted the block it belongs to the
    // system, so it is not freed here.
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    auto* target = static_cast<wchar_t*>(::GlobalLock(memory));
    // Copies size() + 1 characters, so the terminator that CF_UNICODETEXT requires goes along;
    // c_str() guarantees that it is there.
    std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

// The forms, the run lists and State() are reached through global functions and shared by the
// tests. SetUp therefore sets the values that the tests depend on, and TearDown unloads both key
// dialogs so the next test starts with empty fields.
class KeyDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        // Expected messages are looked up by entry number in this table. If loading fails, the
        // assertion keeps the test body from running against missing texts.
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        // With the option off a run keeps its source file, and the option label starts with entry
        // 122; tests below rely on both.
        State().deleteOption = StoredFlag::Off;
        State().autostartMarker = true;
        ConnectWindows();
        // The handler holds this fixture's address, so it has to be replaced before the fixture is
        // destroyed. TearDown does that first.
        SetMessageHandler([this](std::wstring_view text, std::wstring_view title, MessageIcon) {
            m_seen.push_back({std::wstring(text), std::wstring(title)});
        });
        ProgramRuns().lstDateienDec().Clear();
        ProgramRuns().lstDateienEnc().Clear();
    }
    void TearDown() override {
        SetMessageHandler({});
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmKeyDirect>().Unload();
        // Handles what unloading has left in the queue, so that it does not reach the next test.
        DoEvents();
    }

    static frmMain& Main() { return Forms().Get<frmMain>(); }
    static frmKey& Key() { return Forms().Get<frmKey>(); }
    static frmKeyDirect& KeyDirect() { return Forms().Get<frmKeyDirect>(); }
    // Hides the global function of the same name inside the tests. The leading :: is needed, since
    // without it the method would call itself without end.
    const std::wstring& Text(int entry) const { return ::Text(entry); }

    std::vector<Seen> m_seen;
};

// Walks the length across the limit of six in both directions and reads the button, the status
// panel and both bars after each step.
TEST_F(KeyDialogs, TypingCountsRatesAndEnablesConfirmFromSixCharacters) {
    Key().Show();
    const HWND field = Key().txtKey(0).Hwnd();
    Type(field, L"abcde");
    EXPECT_FALSE(Key().cmdKey().Enabled());
    EXPECT_EQ(Key().StatusBar().PanelText(2), L"5");
    EXPECT_EQ(Key().ucPBCount().Value(), 5);
    // Five characters count for the length bar but still rate 0 in the quality bar; the sixth
    // takes the rating to 24.
    EXPECT_EQ(Key().ucPBKey().Value(), 0);

    Type(field, L"f");
    EXPECT_TRUE(Key().cmdKey().Enabled());
    EXPECT_EQ(Key().StatusBar().PanelText(2), L"6");
    EXPECT_EQ(Key().ucPBKey().Value(), 24);

    // Nine characters now, with an upper-case letter, a digit and a punctuation mark added, which
    // reach the bar's maximum of 100.
    Type(field, L"A1!");
    EXPECT_EQ(Key().ucPBKey().Value(), 100);

    ::SendMessageW(field, WM_CHAR, 8, 1);
    ::SendMessageW(field, WM_CHAR, 8, 1);
    ::SendMessageW(field, WM_CHAR, 8, 1);
    ::SendMessageW(field, WM_CHAR, 8, 1);
    // Nine characters less four backspaces leave five, one below the limit, so the button has to
    // go off again and not just stay enabled.
    EXPECT_EQ(Key().txtKey(0).Text(), L"abcde");
    EXPECT_FALSE(Key().cmdKey().Enabled());
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(KeyDialogs, EachDrawnBarIsSetAsItsWindowNeedsIt) {
    // No window is shown in this test, so the settings must already hold when the bars are reached
    // through their forms.
    XP_ProgressBar& run = Forms().Get<frmProgress>().ProgressBar();
    const struct {
        const char* what;
        // A reference, so that the table looks at the live bars and not at copies of them.
        XP_ProgressBar& bar;
        int max;
        COLORREF color;
        int style;
        bool text;
    } cases[] = {
        {"key quality", Key().ucPBKey(), 100, RGB(0, 192, 0), 9, true},
        {"key length", Key().ucPBCount(), 32, RGB(128, 128, 128), 4, false},
        // Its colour is set by each run (red encrypting, green decrypting).
        {"run progress", run, 100, CLR_INVALID, 9, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar.Max(), c.max) << c.what;
        // CLR_INVALID marks a row without a fixed colour. That bar keeps the colour of the last
        // run, so a check here would depend on the order of the tests.
        if (c.color != CLR_INVALID) {
            EXPECT_EQ(c.bar.Color(), c.color) << c.what;
        }
        EXPECT_EQ(c.bar.Scrolling(), c.style) << c.what;
        EXPECT_EQ(c.bar.ShowText(), c.text) << c.what;
    }
}

TEST_F(KeyDialogs, TheFilterSwallowsControlCharactersAndTheRepetitionFieldChangesNothing) {
    Key().Show();
    const HWND field = Key().txtKey(0).Hwnd();
    Type(field, L"ab");
    // These are the codes that WM_CHAR carries for Ctrl combinations, such as 0x03 for Ctrl+C, and
    // for Esc and Tab. None of them may end up as a character of the key.
    for (const wchar_t control : {L'\x01', L'\x03', L'\x18', L'\x1a', L'\x1b', L'\t'}) {
        ::SendMessageW(field, WM_CHAR, control, 1);
    }
    // Typed after the control characters to show that the field still takes input, and that a
    // letter outside ASCII passes the filter.
    Type(field, L"c\u00e9");
    EXPECT_EQ(Key().txtKey(0).Text(), L"abc\u00e9");

    // Eight characters would be enough to enable the button if this field counted. The panel stays
    // at the 4 characters of the key field and the button stays off.
    Type(Key().txtKey(1).Hwnd(), L"abcdefgh");
    EXPECT_EQ(Key().StatusBar().PanelText(2), L"4");
    EXPECT_FALSE(Key().cmdKey().Enabled());
}

TEST_F(KeyDialogs, ConfirmRefusesWeakOrDifferentKeysWithTheirMessageAndEmptiesBothFields) {
    struct Case {
        const wchar_t* key;
        const wchar_t* repetition;
        int entry;
    };
    // Entry 100 answers a weak key and 336 two fields that differ. The weak rows repeat the key
    // exactly, so only its strength can be the reason. "abcabc" has the six characters needed and
    // is still refused.
    const Case cases[] = {
        {L"abcde", L"abcde", 100},     // five characters: Enter works while the button is off
        {L"aaaaaaa", L"aaaaaaa", 100}, // a repetition rates 0
        {L"abcabc", L"abcabc", 100},     {L"abcDEF1!", L"abcDEF1?", 336},
        {L"abcDEF1!", L"ABCdef1!", 336}, // letter case counts
        {L"abcDEF1!", L"", 336},
    };
    Key().Show();
    // The dialog is shown once for all rows. Type adds to the text already there, so each row
    // relies on the refusal before it having emptied both fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.key)));
        m_seen.clear();
        // The encryption on Exit: its confirm answers the marker even when it refuses the key.
        State().autostartMarker = true;
        State().runMode = RunMode::FavouritesOnExit;
        // A path that must still be queued afterwards: a run would have taken it from the list, as
        // the test of a whole encryption shows.
        ProgramRuns().lstDateienEnc().AddItem(L"C:\\nowhere\\never.txt");
        Type(Key().txtKey(0).Hwnd(), c.key);
        Type(Key().txtKey(1).Hwnd(), c.repetition);
        Enter(Key().txtKey(1).Hwnd());
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].text, Text(c.entry));
        EXPECT_EQ(m_seen[0].title, Text(338));
        EXPECT_EQ(Key().txtKey(0).Text(), L"");
        EXPECT_EQ(Key().txtKey(1).Text(), L"");
        // Set to true at the top of the loop, so false here proves that this row's confirm changed
        // it.
        EXPECT_FALSE(State().autostartMarker);
        EXPECT_TRUE(Key().Visible()) << "a refusal keeps the dialog open";
        EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 1) << "nothing ran";
        // Removes the path again, or the next row would count two entries.
        ProgramRuns().lstDateienEnc().Clear();
    }
    // Closing the dialog in the exit mode asks a question first, so the shared mode is put back
    // before TearDown.
    State().runMode = RunMode::Interactive;
}

TEST_F(KeyDialogs, EnterInTheKeyFieldMovesOnToTheRepetition) {
    Key().Show();
    ::SetForegroundWindow(Key().Hwnd());
    ::SetFocus(Key().txtKey(0).Hwnd());
    // Enter in the first field only moves the focus. The empty message list below shows that it
    // did not try to confirm the still empty key. GetFocus can answer because the dialog belongs
    // to this thread.
    Enter(Key().txtKey(0).Hwnd());
    EXPECT_EQ(::GetFocus(), Key().txtKey(1).Hwnd());
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(KeyDialogs, TheThirtySecondCharacterWarnsAndPasteReplacesTheWholeText) {
    Key().Show();
    const HWND field = Key().txtKey(0).Hwnd();
    // One character below the limit, so no message may come yet; the next one, the 32nd, brings
    // it.
    Type(field, std::wstring(31, L'x'));
    EXPECT_TRUE(m_seen.empty());
    Type(field, L"y");
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].text, Text(344));
    EXPECT_EQ(m_seen[0].title, Text(418));
    // The 33rd character is dropped, and the size check shows that the text stays at 32.
    Type(field, L"z");
    EXPECT_EQ(Key().txtKey(0).Text().size(), 32u) << "typing stops at 32";

    // Longer than typing allows. The result must equal these 40 characters, which shows that a
    // paste is neither cut at 32 nor added to the text already typed.
    const std::wstring pasted = L"0123456789abcdefghijABCDEFGHIJ!\"$%&/()=?";
    ASSERT_EQ(pasted.size(), 40u);
    PutOnClipboard(pasted);
    {
        // Ctrl is held for just the two messages. Sent messages are not translated, so the test
        // supplies the WM_CHAR 0x16 that a real Ctrl+V would produce after the key press.
        const ControlHeld control;
        ::SendMessageW(field, WM_KEYDOWN, 'V', 1);
        ::SendMessageW(field, WM_CHAR, 0x16, 1);
    }
    EXPECT_EQ(Key().txtKey(0).Text(), pasted);
    EXPECT_EQ(Key().StatusBar().PanelText(2), L"40");
}

void SetCapsLockToggled(bool on) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The low bit of an entry is the toggle state, unlike the 0x80 that marks a key as held down.
    keys[VK_CAPITAL] = on ? 1 : 0;
    ::SetKeyboardState(keys);
}

// Lets the dialogs' timers run until the condition holds or two seconds have passed.
template <class Condition> bool PumpUntil(Condition condition) {
    // The condition is tested before each round, so one that already holds costs no wait. 200
    // rounds of 10 ms make the two seconds, plus the time DoEvents takes.
    for (int i = 0; i < 200 && !condition(); ++i) {
        DoEvents();
        ::Sleep(10);
    }
    // Asks once more, so a change during the last round still counts. The condition is therefore
    // called repeatedly and must have no side effects.
    return condition();
}

TEST_F(KeyDialogs, CapsLockShowsItsTextInRedAndTheOtherInBlack) {
    // The casts give both list elements the same type; the loop's element type could not be
    // deduced from two different dialog pointers.
    for (KeyDialog* dialog :
         {static_cast<KeyDialog*>(&Key()), static_cast<KeyDialog*>(&KeyDirect())}) {
        dialog->Show();
        SetCapsLockToggled(true);
        ucStatusBar& bar = dialog->StatusBar();
        // The dialogs notice the key by timer, so the text changes only while messages are pumped.
        // Caps Lock is switched on first, so that the later text for "off" is a real change and
        // not the starting state.
        EXPECT_TRUE(PumpUntil([&] { return bar.PanelText(1) == Text(340); }));
        EXPECT_EQ(bar.PanelTextColor(1), RGB(255, 0, 0));
        SetCapsLockToggled(false);
        EXPECT_TRUE(PumpUntil([&] { return bar.PanelText(1) == Text(342); }));
        EXPECT_EQ(bar.PanelTextColor(1), RGB(0, 0, 0));
    }
}

TEST_F(KeyDialogs, ClosingDuringTheEncryptionOnExitAsksAndOnlyYesCloses) {
    std::vector<Seen> questions;
    bool answer = false;
    // The handler uses the locals questions and answer by reference, so it has to be removed
    // before the test ends. Its return value stands for the button pressed: false for No, true for
    // Yes.
    SetQuestionHandler([&](std::wstring_view text, std::wstring_view title, MessageIcon icon) {
        EXPECT_EQ(icon, MessageIcon::Exclamation);
        questions.push_back({std::wstring(text), std::wstring(title)});
        return answer;
    });
    State().runMode = RunMode::FavouritesOnExit;
    Key().Show();
    ::SendMessageW(Key().Hwnd(), WM_CLOSE, 0, 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, Text(346) + L"\r\n" + Text(348));
    EXPECT_EQ(questions[0].title, Text(710));
    // A No must leave everything as it was: the dialog loaded and the run mode unchanged, so that
    // a second close asks again.
    EXPECT_TRUE(Key().IsLoaded());
    EXPECT_EQ(State().runMode, RunMode::FavouritesOnExit);

    answer = true;
    ::SendMessageW(Key().Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_FALSE(Key().IsLoaded());
    // Yes takes the program out of the exit mode as well as unloading the dialog.
    EXPECT_EQ(State().runMode, RunMode::CommandLine);
    SetQuestionHandler({});
    // The confirmed close ends the program: take its quit message back, so the tests go on.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(KeyDialogs, RevealShowsAndMasksBothFields) {
    Key().Show();
    CandyButton& reveal = Key().RevealButton();
    // The caption names what a click would bring: "A" while the text is masked, "*" while it is
    // readable.
    EXPECT_EQ(reveal.Caption(), L"A");
    EXPECT_TRUE(Key().txtKey(0).Masked());
    Click(reveal.Hwnd());
    EXPECT_EQ(reveal.Caption(), L"*");
    // One click has to switch both fields together, so each is checked in both directions.
    EXPECT_FALSE(Key().txtKey(0).Masked());
    EXPECT_FALSE(Key().txtKey(1).Masked());
    Click(reveal.Hwnd());
    EXPECT_EQ(reveal.Caption(), L"A");
    EXPECT_TRUE(Key().txtKey(0).Masked());
    EXPECT_TRUE(Key().txtKey(1).Masked());

    KeyDirect().Show();
    Click(KeyDirect().RevealButton().Hwnd());
    EXPECT_FALSE(KeyDirect().txtKeyDirect().Masked());
    EXPECT_EQ(KeyDirect().RevealButton().Caption(), L"*");
}

TEST_F(KeyDialogs, TheOptionLabelSwitchesTheDeleteOptionInBothDialogs) {
    Key().Show();
    EXPECT_EQ(WindowText(Key().DeleteHintLabel()), Text(122));
    Click(Key().DeleteHintLabel());
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    // The click stores the new value at once, without waiting for the dialog to close or a run to
    // start.
    EXPECT_EQ(ReadSetting(L"Delete"), L"1");
    EXPECT_EQ(WindowText(Key().DeleteHintLabel()), Text(120));
    // This dialog has not been shown in the test, yet its label must follow. Both dialogs show one
    // shared option, and the click below switches it back from the other side.
    EXPECT_EQ(WindowText(KeyDirect().DeleteHintLabel()), Text(120));
    Click(KeyDirect().DeleteHintLabel());
    EXPECT_EQ(State().deleteOption, StoredFlag::Off);
    EXPECT_EQ(ReadSetting(L"Delete"), L"0");
    EXPECT_EQ(WindowText(Key().DeleteHintLabel()), Text(122));
}

// Drives a whole encryption from the typed key to the container on disk, then opens the result
// with a separate cipher object rather than with the dialogs.
TEST_F(KeyDialogs, ConfirmRunsTheEncryptionThenWipesAndCloses) {
    const fs::path folder = FreshFolder(L"dialogs-encrypt");
    const fs::path file = MakeFile(folder / L"doc.txt", "secret text");
    ProgramRuns().lstDateienEnc().AddItem(file.wstring());
    Key().Show();
    Type(Key().txtKey(0).Hwnd(), L"Winter4$Sonne");
    Type(Key().txtKey(1).Hwnd(), L"Winter4$Sonne");
    // The button works here because the key is longer than six characters; both fields match and
    // the key rates well enough to be accepted.
    Click(Key().cmdKey().Hwnd());
    DoEvents();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_FALSE(Key().IsLoaded()) << "the dialog closes after the run";
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0);
    EXPECT_FALSE(Forms().Get<frmProgress>().Visible());
    // The colour stays on the bar after the run, so it can still be read once the progress window
    // is hidden.
    EXPECT_EQ(Forms().Get<frmProgress>().ProgressBar().Color(), RGB(255, 0, 0));
    EXPECT_TRUE(Main().Visible()) << "run mode 0 shows the drop zone again";
    // The source file is still there unchanged, since SetUp turned the delete option off.
    EXPECT_EQ(ReadAll(file), "secret text");

    clsTwofish cipher;
    std::string plain;
    // The container's name is the whole source name with .zyr added: doc.txt becomes doc.txt.zyr.
    // The callback appends, so the plain text may arrive in more than one piece.
    ASSERT_TRUE(cipher.ReadContainer(
        file.wstring() + L".zyr", PassPhrase::FromText(L"Winter4$Sonne"),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); }));
    EXPECT_EQ(plain, "secret text");
}

TEST_F(KeyDialogs, DecryptionRefusesAnEmptyFieldAndStaysLoadedHiddenAfterARunInModeZero) {
    KeyDirect().Show();
    // The decryption dialog has one field, so Enter confirms directly. An empty field is refused
    // and the dialog stays open.
    Enter(KeyDirect().txtKeyDirect().Hwnd());
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].text, Text(352));
    EXPECT_EQ(m_seen[0].title, Text(418));
    EXPECT_TRUE(KeyDirect().Visible());

    // Ctrl+Q is swallowed here, unlike in the encryption dialog.
    ::SendMessageW(KeyDirect().txtKeyDirect().Hwnd(), WM_CHAR, 17, 1);
    EXPECT_EQ(KeyDirect().txtKeyDirect().Text(), L"");

    m_seen.clear();
    const fs::path folder = FreshFolder(L"dialogs-decrypt");
    // The source is called a.txt.src so that a.txt, the name left when .zyr is taken off the
    // container, does not exist before the run creates it.
    const fs::path plain = MakeFile(folder / L"a.txt.src", "plain bytes");
    const fs::path container = folder / L"a.txt.zyr";
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(plain, container, PassPhrase::FromText(L"Winter4$Sonne")));
    ProgramRuns().lstDateienDec().AddItem(container.wstring());
    Type(KeyDirect().txtKeyDirect().Hwnd(), L"Winter4$Sonne");
    Enter(KeyDirect().txtKeyDirect().Hwnd());
    DoEvents();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(ReadAll(folder / L"a.txt"), "plain bytes");
    // Unlike the encryption dialog, this one is only hidden after its run. It stays loaded, so its
    // field must be emptied, or the pass phrase would remain in it.
    EXPECT_TRUE(KeyDirect().IsLoaded());
    EXPECT_FALSE(KeyDirect().Visible());
    EXPECT_EQ(KeyDirect().txtKeyDirect().Text(), L"");
    EXPECT_EQ(Forms().Get<frmProgress>().ProgressBar().Color(), RGB(0, 128, 0));
}

TEST_F(KeyDialogs, WithBothDialogsOpenTheDecryptionRunGetsTheTypedPassPhrase) {
    const fs::path folder = FreshFolder(L"dialogs-both");
    const fs::path plain = MakeFile(folder / L"c.txt.src", "both open");
    const fs::path container = folder / L"c.txt.zyr";
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(plain, container, PassPhrase::FromText(L"Winter4$Sonne")));
    ProgramRuns().lstDateienDec().AddItem(container.wstring());
    // Queued so that the test can tell the lists apart: confirming in the decryption dialog must
    // leave this entry alone.
    ProgramRuns().lstDateienEnc().AddItem(plain.wstring());
    Key().Show();
    KeyDirect().Show();
    ::SetForegroundWindow(KeyDirect().Hwnd());
    ::SetActiveWindow(KeyDirect().Hwnd());
    Type(KeyDirect().txtKeyDirect().Hwnd(), L"Winter4$Sonne");
    Enter(KeyDirect().txtKeyDirect().Hwnd());

    // On failure the first message's text is printed, which tells why the run was refused.
    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? std::wstring() : m_seen[0].text);
    EXPECT_EQ(ReadAll(folder / L"c.txt"), "both open");
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 1) << "the encryption dialog's list waits";
}

TEST_F(KeyDialogs, AWrongPassPhraseNamesTheContainerAndEmptiesOnlyItsList) {
    const fs::path folder = FreshFolder(L"dialogs-wrong");
    const fs::path plain = MakeFile(folder / L"b.txt.src", "b");
    const fs::path container = folder / L"b.txt.zyr";
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(plain, container, PassPhrase::FromText(L"Winter4$Sonne")));
    ProgramRuns().lstDateienDec().AddItem(container.wstring());
    ProgramRuns().lstDateienEnc().AddItem(L"C:\\untouched.txt");
    KeyDirect().Show();
    // One character is enough here: this dialog has no minimum length, so the wrong key gets as
    // far as the run and fails there.
    Type(KeyDirect().txtKeyDirect().Hwnd(), L"x");
    Enter(KeyDirect().txtKeyDirect().Hwnd());

    ASSERT_EQ(m_seen.size(), 1u);
    // The path comes first, then an empty line, then entries 600 and 602 on a line each.
    EXPECT_EQ(m_seen[0].text, container.wstring() + L"\r\n\r\n" + Text(600) + L"\r\n" + Text(602));
    EXPECT_EQ(m_seen[0].title, Text(418));
    // A failed decryption must not leave a file under the output name.
    EXPECT_FALSE(fs::exists(folder / L"b.txt"));
    EXPECT_EQ(ProgramRuns().lstDateienDec().Count(), 0);
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 1);
    EXPECT_FALSE(Forms().Get<frmProgress>().Visible());
}

TEST_F(KeyDialogs, APassPhraseTheCodePageCannotHoldIsRefusedInBothDialogsAndNothingRuns) {
    // On a Western code page every Cyrillic letter would key as '?'.
    const std::wstring cyrillic = L"\u043F\u0430\u0440\u043E\u043B\u044C12";
    ProgramRuns().lstDateienEnc().AddItem(L"C:\\nowhere\\never.txt");
    ProgramRuns().lstDateienDec().AddItem(L"C:\\nowhere\\never.txt.zyr");
    Key().Show();
    // Both fields get the same eight characters, so neither length nor a difference explains the
    // refusal. The title is entry 418, not the 338 used for weak or differing keys.
    Type(Key().txtKey(0).Hwnd(), cyrillic);
    Type(Key().txtKey(1).Hwnd(), cyrillic);
    Enter(Key().txtKey(1).Hwnd());
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].text, kUnrepresentableKeyText);
    EXPECT_EQ(m_seen[0].title, Text(418));
    EXPECT_EQ(Key().txtKey(0).Text(), L"");
    EXPECT_EQ(Key().txtKey(1).Text(), L"");
    EXPECT_EQ(::GetFocus(), Key().txtKey(0).Hwnd());
    EXPECT_TRUE(Key().Visible());
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 1) << "nothing ran";
    // Unloaded before the second half, so the focus and visibility checked there can only come
    // from the decryption dialog.
    Key().Unload();

    m_seen.clear();
    KeyDirect().Show();
    Type(KeyDirect().txtKeyDirect().Hwnd(), cyrillic);
    Enter(KeyDirect().txtKeyDirect().Hwnd());
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].text, kUnrepresentableKeyText);
    EXPECT_EQ(m_seen[0].title, Text(418));
    EXPECT_EQ(KeyDirect().txtKeyDirect().Text(), L"");
    EXPECT_EQ(::GetFocus(), KeyDirect().txtKeyDirect().Hwnd());
    EXPECT_TRUE(KeyDirect().Visible());
    EXPECT_EQ(ProgramRuns().lstDateienDec().Count(), 1) << "nothing ran";
}

TEST_F(KeyDialogs, APassPhraseWithCodePageLettersEncryptsAndDecrypts) {
    const std::wstring accented = L"caf\u00E91234";
    const fs::path folder = FreshFolder(L"dialogs-accented");
    const fs::path file = MakeFile(folder / L"doc.txt", "accented key");
    ProgramRuns().lstDateienEnc().AddItem(file.wstring());
    Key().Show();
    Type(Key().txtKey(0).Hwnd(), accented);
    Type(Key().txtKey(1).Hwnd(), accented);
    Click(Key().cmdKey().Hwnd());
    DoEvents();
    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? std::wstring() : m_seen[0].text);
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0);

    clsTwofish cipher;
    std::string plain;
    ASSERT_TRUE(cipher.ReadContainer(
        file.wstring() + L".zyr", PassPhrase::FromText(accented),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); }));
    EXPECT_EQ(plain, "accented key");

    // The other direction: the cipher makes the container directly and the dialog has to open it,
    // so both must turn the accented letter into the same key bytes.
    const fs::path source = MakeFile(folder / L"e.txt.src", "typed back");
    const fs::path container = folder / L"e.txt.zyr";
    ASSERT_TRUE(cipher.EncryptFile(source, container, PassPhrase::FromText(accented)));
    ProgramRuns().lstDateienDec().AddItem(container.wstring());
    KeyDirect().Show();
    Type(KeyDirect().txtKeyDirect().Hwnd(), accented);
    Enter(KeyDirect().txtKeyDirect().Hwnd());
    DoEvents();
    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? std::wstring() : m_seen[0].text);
    EXPECT_EQ(ReadAll(folder / L"e.txt"), "typed back");
}

TEST_F(KeyDialogs, TheBarRatesTheCodePageFormOfThePassPhrase) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* codePageForm;
        int rating;
    };
    const Case cases[] = {
        {L"\u043F\u0430\u0440\u043E\u043B\u044C12", L"??????12", 48},
        {L"\u0430\u0431\u0432\u0433\u0434\u0435", L"??????", 0}, // one '?' six times: a repetition
        {L"Ab\u4E2D\u6587x1", L"Ab??x1", 81},
    };
    Key().Show();
    const HWND field = Key().txtKey(0).Hwnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.codePageForm)));
        // Type adds to the field, so it is wiped before each of the two entries; otherwise the
        // second rating would cover both texts.
        Key().txtKey(0).Wipe();
        Type(field, c.codePageForm);
        EXPECT_EQ(Key().ucPBKey().Value(), c.rating);
        Key().txtKey(0).Wipe();
        Type(field, c.typed);
        EXPECT_EQ(Key().ucPBKey().Value(), c.rating);
    }
}

} // namespace
