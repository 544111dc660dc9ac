// The language chooser in process: the list of language files, activation, picking, confirming on a
// first and a later start, the load checks, "Sprache" written on unload, and ApplyTexts putting the
// table's texts on the windows. Message boxes are answered by a handler that records them.
#include "TestFolder.h"

#include "app/AppState.h"
#include "app/ApplyTexts.h"
#include "app/MessageBox.h"
#include "controls/FormRegistry.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "dialogs/frmSpracheinstellung.h"
#include "i18n/modSprache.h"
#include "settings/modINI.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Seen {
    std::wstring text;
    std::wstring title;
    MessageIcon icon;
};

const std::string kMark = "000 MURVELLO LANGUAGEFILE\r\n";

frmSpracheinstellung& Chooser() {
    return Forms().Get<frmSpracheinstellung>();
}

// The stored "Sprache", read back through the platform, not through the program's settings code.
std::wstring StoredLanguage() {
    wchar_t value[256] = {};
    const DWORD length =
        ::GetPrivateProfileStringW(L"Einstellungen", L"Sprache", L"<missing>", value, 256,
                                   (ProgramFolder() / L"ZYR.ini").c_str());
    return std::wstring(value, length);
}

void StoreLanguage(const wchar_t* name) {
    ASSERT_TRUE(::WritePrivateProfileStringW(L"Einstellungen", L"Sprache", name,
                                             (ProgramFolder() / L"ZYR.ini").c_str()));
}

// Each test starts with no language files, no settings file, an empty table and unloaded chooser.
class LanguageChooser : public ::testing::Test {
  protected:
    void SetUp() override {
        Chooser().Unload();
        for (const auto& entry : fs::directory_iterator(ProgramFolder())) {
            std::wstring extension = entry.path().extension().wstring();
            std::transform(extension.begin(), extension.end(), extension.begin(), ::towlower);
            if (extension == L".lng" || entry.path().filename() == L"ZYR.ini") {
                fs::remove_all(entry.path());
            }
        }
        State().texts = StringTable{};
        State().languageName.clear();
        State().firstStart = 0;
        SetMessageHandler(
            [this](std::wstring_view text, std::wstring_view title, MessageIcon icon) {
                m_seen.push_back({std::wstring(text), std::wstring(title), icon});
            });
        Chooser().SetLanguageFolder(ProgramFolder());
        Chooser().onDetachMenuDrawing = [this] { m_calls.push_back("detach"); };
        Chooser().onFirstStartConfirmed = [this] {
            m_calls.push_back("rerun");
            m_loadedAtRerun = Chooser().IsLoaded();
            m_storedAtRerun = StoredLanguage();
            State().firstStart = m_flagAfterRerun;
        };
        Chooser().onLanguageConfirmed = [this] { m_calls.push_back("apply"); };
        Chooser().onEndProgram = [this] { m_calls.push_back("end"); };
    }
    void TearDown() override {
        Chooser().Unload();
        SetMessageHandler({});
    }

    static void MakeLanguage(const wchar_t* fileName, const std::string& entries) {
        MakeFile(ProgramFolder() / fileName, kMark + entries);
    }

    static void Activate() { ::SendMessageW(Chooser().Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0); }

    // As the user picks from the list: the selection changes and the list tells its window.
    static void Pick(const wchar_t* name) {
        ComboBox& list = Chooser().cboSprachen();
        const LRESULT index =
            ::SendMessageW(list.Hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(name));
        ASSERT_NE(index, CB_ERR) << "not listed";
        ::SendMessageW(list.Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(Chooser().Hwnd(), WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list.Hwnd()));
    }

    // A mouse click in the middle of the confirm button.
    static void ClickConfirm() {
        const HWND button = Chooser().cmdSpracheSet().Hwnd();
        RECT client{};
        ASSERT_TRUE(::GetClientRect(button, &client));
        const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
        ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        ::SendMessageW(button, WM_LBUTTONUP, 0, middle);
    }

    static std::wstring Selected() {
        ComboBox& list = Chooser().cboSprachen();
        const LRESULT index = ::SendMessageW(list.Hwnd(), CB_GETCURSEL, 0, 0);
        return index == CB_ERR ? L"<none>" : list.Item(static_cast<int>(index));
    }

    static std::vector<std::wstring> Listed() {
        std::vector<std::wstring> names;
        for (int i = 0; i < Chooser().cboSprachen().Count(); ++i) {
            names.push_back(Chooser().cboSprachen().Item(i));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<Seen> m_seen;
    std::vector<std::string> m_calls;
    int m_flagAfterRerun = 0;
    bool m_loadedAtRerun = true;
    std::wstring m_storedAtRerun;
};

TEST_F(LanguageChooser, ListsEveryLanguageFileByNameInAnyLetterCase) {
    MakeLanguage(L"Deutsch.lng", "");
    MakeLanguage(L"English.lng", "");
    MakeLanguage(L"Klingon.LNG", "");
    MakeFile(ProgramFolder() / L"notes.txt", "x");
    MakeFile(ProgramFolder() / L"Old.lng.bak", "x");
    fs::create_directories(ProgramFolder() / L"Folder.lng");

    Chooser().Load();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(m_calls, std::vector<std::string>{});
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Deutsch", L"English", L"Klingon"}));
    fs::remove_all(ProgramFolder() / L"Folder.lng");
    fs::remove(ProgramFolder() / L"notes.txt");
    fs::remove(ProgramFolder() / L"Old.lng.bak");
}

TEST_F(LanguageChooser, FirstStartWithOneLanguagePreselectsAndLoadsIt) {
    MakeLanguage(L"English.lng", "100 Encrypt\r\n");
    State().firstStart = 1;
    Chooser().Load();
    Activate();
    EXPECT_EQ(Selected(), L"English");
    EXPECT_EQ(State().languageName, L"English");
    EXPECT_EQ(Text(100), L"Encrypt");
}

TEST_F(LanguageChooser, ActivationSelectsTheStoredLanguageOrElseTheFirstFound) {
    MakeLanguage(L"A.lng", "100 from A\r\n");
    MakeLanguage(L"B.lng", "100 from B\r\n");
    StoreLanguage(L"B");
    Chooser().Load();
    Activate();
    EXPECT_EQ(Selected(), L"B");
    EXPECT_EQ(Text(100), L"from B");

    // A stored language whose file is gone: the chooser still offers what it found.
    StoreLanguage(L"Gone");
    Activate();
    EXPECT_EQ(Selected(), Chooser().cboSprachen().Item(0));
    EXPECT_EQ(State().languageName, Chooser().cboSprachen().Item(0));
    EXPECT_EQ(Text(100), L"from " + State().languageName);
}

TEST_F(LanguageChooser, CaptionIsOneBlankOnlyWhileEntryTwoIsEmpty) {
    MakeLanguage(L"A.lng", "002 Sprache\r\n");
    Chooser().Load();
    Chooser().SetCaption(L"Language");
    Activate();
    wchar_t caption[64] = {};
    ::GetWindowTextW(Chooser().Hwnd(), caption, 64);
    EXPECT_STREQ(caption, L" ");

    // Now entry 2 is loaded: activation leaves the caption to the texts.
    Chooser().SetCaption(L"Sprache");
    Activate();
    ::GetWindowTextW(Chooser().Hwnd(), caption, 64);
    EXPECT_STREQ(caption, L"Sprache");
}

TEST_F(LanguageChooser, PickingAThenBKeepsTextsOfAThatBLacks) {
    MakeLanguage(L"A.lng", "100 a100\r\n101 a101\r\n");
    MakeLanguage(L"B.lng", "100 b100\r\n");
    Chooser().Load();
    Pick(L"A");
    EXPECT_EQ(Text(101), L"a101");
    Pick(L"B");
    EXPECT_EQ(State().languageName, L"B");
    EXPECT_EQ(Text(100), L"b100");
    EXPECT_EQ(Text(101), L"a101");
}

TEST_F(LanguageChooser, ConfirmRefusesAFileThatIsNoLanguageFile) {
    MakeFile(ProgramFolder() / L"Broken.lng", "000 SOMETHING ELSE\r\n100 broken\r\n");
    Chooser().Load();
    Pick(L"Broken");
    ClickConfirm();

    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].title, L"Achtung / Caution");
    EXPECT_EQ(m_seen[0].text,
              L"Du hast versucht eine ung\u00fcltige Sprachdatei auszuw\u00e4hlen!\r\n"
              L"You tried to select a invalid language file!");
    EXPECT_EQ(m_seen[0].icon, MessageIcon::Error);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(Chooser().IsLoaded());
    EXPECT_EQ(StoredLanguage(), L"<missing>");
}

TEST_F(LanguageChooser, FirstStartConfirmClosesAndRunsTheStartUpAgain) {
    MakeLanguage(L"A.lng", "");
    MakeLanguage(L"B.lng", "");
    State().firstStart = 1;
    Chooser().Load();
    Activate();
    Pick(L"B");
    ClickConfirm();

    EXPECT_TRUE(m_seen.empty());
    // The second start-up sets the flag to 0, so the texts are applied as on a later start.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"detach", "rerun", "apply"}));
    EXPECT_FALSE(m_loadedAtRerun);
    EXPECT_EQ(m_storedAtRerun, L"B");
    EXPECT_FALSE(Chooser().IsLoaded());
    EXPECT_EQ(StoredLanguage(), L"B");
}

TEST_F(LanguageChooser, FirstStartConfirmStopsWhenTheStartUpLeavesTheFlagSet) {
    MakeLanguage(L"A.lng", "");
    State().firstStart = 1;
    m_flagAfterRerun = 1;
    Chooser().Load();
    Activate();
    Chooser().cmdSpracheSet_Click();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"detach", "rerun"}));
}

TEST_F(LanguageChooser, LaterConfirmAppliesTheLanguageAtOnceAndUnloadStoresIt) {
    MakeLanguage(L"A.lng", "");
    MakeLanguage(L"B.lng", "");
    StoreLanguage(L"A");
    Chooser().Load();
    Activate();
    Pick(L"B");
    EXPECT_EQ(StoredLanguage(), L"A") << "stored before the chooser closed";
    ClickConfirm();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"detach", "apply"}));
    EXPECT_FALSE(Chooser().IsLoaded());
    EXPECT_EQ(StoredLanguage(), L"B");
}

struct LoadCheckCase {
    const wchar_t* label;
    fs::path folder;
    const wchar_t* title;
    const wchar_t* text;
};

TEST_F(LanguageChooser, LoadChecksShowTheirFixedMessageAndEndTheProgram) {
    const LoadCheckCase cases[] = {
        {L"drive root", L"C:\\", L"Achtung / Caution",
         L"Du versuchst das Programm vom Root eines Laufwerks auszuf\u00fchren das ist nicht "
         L"erlaubt!\r\nYou're trying to start the program from the root of a device, this is not "
         L"allowed!"},
        {L"no language file", FreshFolder(L"chooser-empty"), L"Achtung / Warning",
         L"Es wurde keine Sprachdatei gefunden\r\nNo valid Language File was found"},
        {L"folder missing", FreshFolder(L"chooser-gone") / L"gone", L"Achtung / Warning",
         L"Es wurde keine Sprachdatei gefunden\r\nNo valid Language File was found"},
    };
    for (const LoadCheckCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.label)));
        m_seen.clear();
        m_calls.clear();
        Chooser().SetLanguageFolder(c.folder);
        Chooser().Load();
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].title, c.title);
        EXPECT_EQ(m_seen[0].text, c.text);
        EXPECT_EQ(m_seen[0].icon, MessageIcon::Error);
        EXPECT_EQ(m_calls, std::vector<std::string>{"end"});
        EXPECT_EQ(Chooser().cboSprachen().Count(), 0);
        Chooser().Unload();
    }
}

TEST_F(LanguageChooser, IsCentredOnTheScreenAndShowsTheWholeButton) {
    MakeLanguage(L"A.lng", "");
    Chooser().Load();
    RECT client{};
    ASSERT_TRUE(::GetClientRect(Chooser().Hwnd(), &client));
    RECT button{};
    ASSERT_TRUE(::GetWindowRect(Chooser().cmdSpracheSet().Hwnd(), &button));
    ::MapWindowPoints(nullptr, Chooser().Hwnd(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_LE(button.bottom, client.bottom);
    EXPECT_LE(button.right, client.right);

    RECT window{};
    ASSERT_TRUE(::GetWindowRect(Chooser().Hwnd(), &window));
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Within a pixel or two of the middle: the arithmetic runs in twips.
    EXPECT_NEAR(window.left + (window.right - window.left) / 2.0, screenWidth / 2.0, 2.0);
    EXPECT_NEAR(window.top + (window.bottom - window.top) / 2.0, screenHeight / 2.0, 2.0);
}

TEST_F(LanguageChooser, UnloadWritesTheLanguageNameWhateverClosesIt) {
    MakeLanguage(L"A.lng", "");
    MakeLanguage(L"B.lng", "");
    StoreLanguage(L"A");
    Chooser().Load();
    Activate();
    Pick(L"B");
    // Closing from outside is refused: the confirm button is the only way out.
    ::SendMessageW(Chooser().Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(Chooser().IsLoaded());
    EXPECT_EQ(StoredLanguage(), L"A");
    // As at exit, when every window is unloaded.
    Chooser().Unload();
    EXPECT_FALSE(Chooser().IsLoaded());
    EXPECT_EQ(StoredLanguage(), L"B");
}

std::wstring CaptionOf(HWND window) {
    wchar_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    return caption;
}

BOOL CALLBACK CollectText(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(CaptionOf(child));
    return TRUE;
}

// The texts of a window's child controls, in no particular order.
std::vector<std::wstring> ChildTexts(HWND window) {
    std::vector<std::wstring> texts;
    ::EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

std::string Entries(const char* prefix, std::initializer_list<int> entries) {
    std::string lines;
    for (const int entry : entries) {
        char number[8] = {};
        std::snprintf(number, sizeof(number), "%03d ", entry);
        lines += number + std::string(prefix) + std::to_string(entry) + "\r\n";
    }
    return lines;
}

TEST_F(LanguageChooser, ApplyTextsPutsTheTableOnTheChooserAndBothKeyDialogs) {
    const std::initializer_list<int> used = {2,   7,   118, 150, 152, 320, 322,
                                             326, 328, 330, 332, 334, 350};
    MakeLanguage(L"A.lng", Entries("a", used));
    MakeLanguage(L"B.lng", Entries("b", used));
    frmKey& key = Forms().Get<frmKey>();
    frmKeyDirect& keyDirect = Forms().Get<frmKeyDirect>();

    // Applied twice: once loading the windows, then again on windows already loaded.
    for (const char* language : {"a", "b"}) {
        SCOPED_TRACE(language);
        const std::wstring name = language[0] == 'a' ? L"A" : L"B";
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / (name + L".lng")), 0);
        ApplyTexts();
        const std::wstring p(1, static_cast<wchar_t>(language[0]));

        EXPECT_TRUE(Chooser().IsLoaded());
        EXPECT_EQ(CaptionOf(Chooser().Hwnd()), p + L"2");

        ASSERT_TRUE(key.IsLoaded());
        EXPECT_FALSE(key.Visible()) << "touched windows load hidden";
        EXPECT_EQ(CaptionOf(key.Hwnd()), p + L"320");
        const std::vector<std::wstring> keyTexts = ChildTexts(key.Hwnd());
        for (const int entry : {322, 326, 328, 330, 118}) {
            const std::wstring expected = p + std::to_wstring(entry);
            EXPECT_NE(std::find(keyTexts.begin(), keyTexts.end(), expected), keyTexts.end())
                << "frmKey lacks entry " << entry;
        }
        EXPECT_EQ(key.cmdKey().Caption(), p + L"332");
        EXPECT_EQ(key.KeyboardButton().Tooltip(), p + L"7");

        ASSERT_TRUE(keyDirect.IsLoaded());
        EXPECT_EQ(CaptionOf(keyDirect.Hwnd()), p + L"350");
        const std::vector<std::wstring> directTexts = ChildTexts(keyDirect.Hwnd());
        for (const int entry : {326, 118}) {
            const std::wstring expected = p + std::to_wstring(entry);
            EXPECT_NE(std::find(directTexts.begin(), directTexts.end(), expected),
                      directTexts.end())
                << "frmKeyDirect lacks entry " << entry;
        }
        EXPECT_EQ(keyDirect.cmdKeyDirect().Caption(), p + L"334");
        EXPECT_EQ(keyDirect.KeyboardButton().Tooltip(), p + L"7");

        // The about window's credits: the fixed opening with this build's version, entry 152
        // inside, entry 150 at the end.
        const std::wstring& credits = State().creditsText;
        EXPECT_EQ(credits.substr(0, 81), std::wstring(62, L' ') + L">>> Murvello v2.3.3");
        EXPECT_NE(credits.find(p + L"152"), std::wstring::npos);
        EXPECT_EQ(credits.substr(credits.size() - 4), p + L"150");
    }
}

} // namespace
