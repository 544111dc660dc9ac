// The about window in process against a local test site (with-server.sh): the update check's
// answer for each published version and failure, the leftover version file, the links through the
// open seam, the menu entries that show the window, and the ticker.
#include "FileTree.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/Entries.h"
#include "core/i18n/modSprache.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/OpenAddress.h"
#include "program/ApplyTexts.h"
#include "program/ConnectWindows.h"
#include "res/resource.h"
#include "windows/about/frmInfo.h"
#include "windows/dropzone/frmMain.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <wininet.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One box the program raised, as the handlers set in AboutWindow::SetUp note it. A plain message
// and a question carry the same three values, so the flag records which of the two handlers was
// called.
struct Seen {
    std::wstring text;
    std::wstring title;
    MessageIcon icon;
    bool question;
};

// A port of 0 means that no test site was announced. The fixtures assert on that in SetUp, which
// keeps the test body from running.
struct Site {
    int port = 0;
    int downPort = 0;
};

// The test site's ports; a run without with-server.sh fails here rather than skip.
Site TestSite() {
    wchar_t value[64] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZYR_TEST_SITE", value, 64);
    Site site;
    // The call returns 0 for a variable that is not set, and the size it needs, at least 64 here,
    // for a value that does not fit. In both cases the ports stay 0.
    if (length > 0 && length < 64) {
        // Two numbers parted by white space: "8080 8081" gives port 8080 and downPort 8081. Text
        // that is no number leaves the port at 0.
        std::wistringstream(value) >> site.port >> site.downPort;
    }
    return site;
}

std::wstring Base(int port, const wchar_t* published) {
    return L"http://127.0.0.1:" + std::to_wstring(port) + L"/" + published;
}

// SendMessage returns once the control's window procedure has handled the message, so whatever the
// control does directly on a click is done when this returns. What it posts or fetches still needs
// PumpUntil.
void Click(HWND control) {
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Handles events until `done` holds; gives up after a minute so a lost answer fails the test
// instead of hanging it.
bool PumpUntil(const std::function<bool()>& done) {
    // 600 waits of at most 100 ms make up the minute. A message that arrives ends its wait early,
    // so under a steady stream of messages the rounds are used up sooner.
    for (int round = 0; round < 600 && !done(); ++round) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        // The wait above takes nothing out of the queue, so the events have to be handled here or
        // no answer would ever come through.
        DoEvents();
    }
    // Asked once more, because the events of the last round may have brought the answer after the
    // loop's last look.
    return done();
}

// What lies in the program folder besides the test's own files.
std::vector<std::wstring> Leftovers() {
    std::vector<std::wstring> found;
    for (const auto& entry : fs::directory_iterator(ProgramFolder())) {
        const std::wstring name = entry.path().filename().wstring();
        // The comparison is case-sensitive. The a.ini and b.ini of the download tests do not count
        // as leftovers, so those tests look for them by name.
        if (name == L"version.ini" || entry.path().extension() == L".tmp") {
            found.push_back(name);
        }
    }
    return found;
}

// Lets the slow page of the test site answer.
void ReleaseSlowPage(int port) {
    // Direct access, so that a proxy set on the machine does not come between the test and the
    // local site.
    const HINTERNET session =
        ::InternetOpenW(L"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    // A fatal failure leaves only this function. The calling test goes on and fails in its own
    // wait, since the slow page is never let go.
    ASSERT_NE(session, nullptr);
    const std::wstring address = L"http://127.0.0.1:" + std::to_wstring(port) + L"/release";
    // The request itself is the signal and its body is not read. The reload flag makes it go to
    // the server instead of being answered from the cache.
    const HINTERNET request =
        ::InternetOpenUrlW(session, address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    EXPECT_NE(request, nullptr);
    if (request != nullptr) {
        ::InternetCloseHandle(request);
    }
    ::InternetCloseHandle(session);
}

// Runs the about window with its outside effects caught: boxes and questions land in m_seen,
// opened addresses in m_opened. No test has to wait for a person, except that the test with
// PlatformBox takes the handlers out and presses the real buttons itself.
class AboutWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_site = TestSite();
        ASSERT_NE(m_site.port, 0) << "run through with-server.sh: ZYR_TEST_SITE is not set";
        // The test site speaks plain http, which OnlyHttpsAddressesAreOpenedOrFetched expects to
        // be refused elsewhere, so it has to be admitted before a test fetches from it.
        AllowLocalTestSite();
        ConnectWindows();
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        // This overload reports a failure in the code instead of throwing. Both files outlast a
        // test: a WebSite or SocialPage written by one would otherwise still be in force in the
        // next.
        std::error_code ignored;
        fs::remove(SettingsFilePath(), ignored);
        fs::remove(ProgramFolder() / L"version.ini", ignored);
        SetMessageHandler(
            [this](std::wstring_view text, std::wstring_view title, MessageIcon icon) {
                m_seen.push_back({std::wstring(text), std::wstring(title), icon, false});
            });
        SetQuestionHandler(
            [this](std::wstring_view text, std::wstring_view title, MessageIcon icon) {
                m_seen.push_back({std::wstring(text), std::wstring(title), icon, true});
                // The member is read when the question comes, so a test must set it before it
                // starts the check. Left alone, it answers No.
                return m_answerYes;
            });
        SetOpenHandler([this](HWND owner, std::wstring_view address) {
            m_opened.push_back(std::wstring(address));
            // Just the owner of the latest address is kept, while the addresses add up in
            // m_opened.
            m_openOwner = owner;
        });
        ApplyTexts();
    }
    void TearDown() override {
        About().Unload();
        Forms().Get<frmSettings>().Unload();
        DoEvents();
        // The handlers hold a pointer to this fixture, which is destroyed after the test, so they
        // must not outlast it. They go last: a box raised while the windows unload or the pending
        // events run is still caught.
        SetMessageHandler({});
        SetQuestionHandler({});
        SetOpenHandler({});
    }

    static frmInfo& About() { return Forms().Get<frmInfo>(); }

    // Stores the site without starting a check, for tests that start one from a menu, close the
    // window meanwhile or look only at the links.
    void UseSite(const wchar_t* published) {
        WriteSetting(L"WebSite", Base(m_site.port, published));
    }

    // One check from the window's button, answered.
    const Seen& CheckAgainst(const wchar_t* published) {
        return CheckAt(Base(m_site.port, published));
    }

    // One check of the site at this base address, answered.
    const Seen& CheckAt(const std::wstring& base) {
        WriteSetting(L"WebSite", base);
        // Emptied before the click, so that the answer of an earlier check cannot end the wait
        // below.
        m_seen.clear();
        Click(About().pbLiveUpdate().Hwnd());
        EXPECT_TRUE(PumpUntil([this] { return !m_seen.empty(); })) << "no answer";
        if (m_seen.empty()) {
            // The failed expectation above does not end the function, and front() of an empty list
            // is undefined. A blank entry lets the caller's comparisons fail in the ordinary way.
            m_seen.push_back({});
        }
        // The reference leads into m_seen and holds until the next check clears the list. A caller
        // that needs the answer for longer takes a copy.
        return m_seen.front();
    }

    // The exact question for a newer version. For "2.3.4" it is the newer-version text, then the
    // line [Version 2.3.4], then the question about the download page, parted by line breaks.
    std::wstring NewerQuestion(const wchar_t* version) const {
        return Text(kEntryNewerVersion) + L"\r\n[Version " + version + L"]\r\n" +
               Text(kEntryOpenDownloadPage);
    }

    Site m_site;
    std::vector<Seen> m_seen;
    bool m_answerYes = false;
    std::vector<std::wstring> m_opened;
    HWND m_openOwner = nullptr;
};

// The cases run one after another in the same window, which none of these answers may close. A
// case that left a file or a second box behind would therefore show up in its own round.
TEST_F(AboutWindow, EachPublishedVersionAndFailureGetsItsAnswerAndNoFileStays) {
    enum class Answer { UpToDate, Newer, Failed };
    const struct {
        const wchar_t* published;
        Answer answer;
        // The version the question has to name, or null where no question is expected. For 2.10.0
        // the comparison must go by number: as text, "10" would sort before the "3" of 2.3.3.
        const wchar_t* version;
    } cases[] = {
        {L"v233", Answer::UpToDate, nullptr},
        {L"v234", Answer::Newer, L"2.3.4"},
        {L"v2100", Answer::Newer, L"2.10.0"},
        // Compared part by part, 3.0 is newer than 2.3.3.
        {L"v30", Answer::Newer, L"3.0"},
        {L"nokey", Answer::UpToDate, nullptr},
        {L"missing", Answer::Failed, nullptr},
        // Each of these holds version 2.3.4, yet is no version file.
        {L"partial", Answer::Failed, nullptr},
        {L"huge", Answer::Failed, nullptr},
        {L"unsized", Answer::Failed, nullptr},
    };
    for (const auto& c : cases) {
        const Seen seen = CheckAgainst(c.published);
        // Narrows the name one character at a time, which is enough for these plain ASCII names,
        // so that a failure tells its case.
        const std::string what(c.published, c.published + std::wcslen(c.published));
        switch (c.answer) {
        case Answer::UpToDate:
            EXPECT_FALSE(seen.question) << what;
            EXPECT_EQ(seen.text, Text(kEntryUpToDate)) << what;
            EXPECT_EQ(seen.title, Text(kEntryInformationTitle)) << what;
            EXPECT_EQ(seen.icon, MessageIcon::Information) << what;
            break;
        case Answer::Newer:
            EXPECT_TRUE(seen.question) << what;
            EXPECT_EQ(seen.text, NewerQuestion(c.version)) << what;
            EXPECT_EQ(seen.title, Text(kEntryInformationTitle)) << what;
            EXPECT_EQ(seen.icon, MessageIcon::Information) << what;
            break;
        case Answer::Failed:
            EXPECT_FALSE(seen.question) << what;
            EXPECT_EQ(seen.text, Text(kEntryDownloadFailed)) << what;
            EXPECT_EQ(seen.title, Text(kEntryRefusalTitle)) << what;
            EXPECT_EQ(seen.icon, MessageIcon::Exclamation) << what;
            break;
        }
        // PumpUntil stops at the first box, so a second one raised in the same round of events
        // would be found here.
        EXPECT_EQ(m_seen.size(), 1u) << what;
        EXPECT_TRUE(Leftovers().empty()) << what;
        EXPECT_TRUE(m_opened.empty()) << what << ": No opens nothing";
        EXPECT_TRUE(About().IsLoaded()) << what;
    }
}

// Plays the user for the platform's own message box with the given title: notes its text, its
// owner and whether it stands above the about window, then presses the given button.
class PlatformBox {
  public:
    // Starts watching at once, so the object has to exist before the click that brings up the box.
    PlatformBox(std::wstring title, int button, HWND about)
        : m_title(std::move(title)), m_button(button), m_about(about),
          m_thread([this] { Watch(); }) {}
    // Ends the watch even if no box ever came up. Watch looks at the flag between its polls, so
    // the join waits about one sleep of 20 ms.
    ~PlatformBox() {
        m_stop = true;
        m_thread.join();
    }
    // The thread works on this very object through its pointer, so the object must stay where it
    // is.
    PlatformBox(const PlatformBox&) = delete;
    PlatformBox& operator=(const PlatformBox&) = delete;

    // Set after the other results and atomic, so whoever sees true here also sees the finished
    // text, owner and position.
    bool Answered() const { return m_answered; }
    // Read once Answered() holds.
    const std::wstring& Text() const { return m_text; }
    HWND Owner() const { return m_owner; }
    bool AboveAbout() const { return m_aboveAbout; }

  private:
    // Needs a thread of its own: the platform's box runs its own message loop inside the call that
    // opened it, so the test's thread does not get back to the test until the box is closed.
    void Watch() {
        while (!m_stop) {
            const HWND box = ::FindWindowW(L"#32770", m_title.c_str());
            // The window exists before it is shown. Reading it only once it is visible keeps the
            // z-order check below from looking at a box that is not yet in its place.
            if (box == nullptr || !::IsWindowVisible(box)) {
                ::Sleep(20);
                continue;
            }
            // The dialog item 0xFFFF read below is the static that holds the box's text. Anything
            // beyond 1023 characters would be cut off.
            wchar_t text[1024] = {};
            ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
            m_text = text;
            m_owner = ::GetWindow(box, GW_OWNER);
            // Further down the z-order from the box, the window it must not be hidden under.
            for (HWND below = ::GetWindow(box, GW_HWNDNEXT); below != nullptr;
                 below = ::GetWindow(below, GW_HWNDNEXT)) {
                // Meeting the about window on the way down means that the box lies above it. If
                // the window is never met, the flag stays false and the test fails.
                m_aboveAbout = m_aboveAbout || below == m_about;
            }
            // Set before the button is pressed, so Answered() can be true while the box is still
            // open. That is why the test also waits for the fetch to be no longer busy.
            m_answered = true;
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED), 0);
            return;
        }
    }

    std::wstring m_title;
    int m_button;
    HWND m_about;
    std::wstring m_text;
    HWND m_owner = nullptr;
    bool m_aboveAbout = false;
    std::atomic<bool> m_answered{false};
    std::atomic<bool> m_stop{false};
    // Declared last on purpose: members are initialised in the order of declaration, so the thread
    // starts when the title, the button and both flags that Watch uses are ready.
    std::thread m_thread;
};

TEST_F(AboutWindow, ThePlatformsBoxesOfTheCheckStandAboveTheTopmostAboutWindow) {
    // Takes out the handlers of SetUp, so that the platform's own boxes come up. With them in
    // place PlatformBox would never find a window.
    SetMessageHandler({});
    SetQuestionHandler({});
    const struct {
        const wchar_t* published;
        int button;
        std::wstring text;
    } cases[] = {
        {L"v233", IDOK, Text(kEntryUpToDate)},
        {L"v234", IDNO, NewerQuestion(L"2.3.4")},
    };
    for (const auto& c : cases) {
        About().Show();
        UseSite(c.published);
        // Made anew for each case, because Watch presses one button and ends. Its destructor joins
        // the thread at the end of the round.
        const PlatformBox box(Text(kEntryInformationTitle), c.button, About().Hwnd());
        Click(About().pbLiveUpdate().Hwnd());
        ASSERT_TRUE(PumpUntil([&box] { return box.Answered() && !About().dlLiveUpdate().Busy(); }));
        // The box has closed once the handling returned; nothing else may follow.
        DoEvents();
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.Owner(), About().Hwnd());
        EXPECT_TRUE(box.AboveAbout()) << "a box below the about window would open hidden under it";
        EXPECT_TRUE(m_opened.empty());
        EXPECT_TRUE(About().IsLoaded());
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(AboutWindow, AServerThatIsDownGivesTheFailureMessage) {
    // On the running site this same path offers version 2.3.4, so a failure message here can only
    // come from the port that does not answer.
    const Seen& seen = CheckAt(L"http://127.0.0.1:" + std::to_wstring(m_site.downPort) + L"/v234");
    EXPECT_EQ(seen.text, Text(kEntryDownloadFailed));
    EXPECT_EQ(seen.title, Text(kEntryRefusalTitle));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AboutWindow, EveryCheckFetchesAfreshThoughTheSiteInvitesCaching) {
    // The site changes its answer between the first request and the second. A cached copy of the
    // first would say up to date again, and the second expectation would fail.
    EXPECT_EQ(CheckAgainst(L"changing").text, Text(kEntryUpToDate));
    EXPECT_EQ(CheckAgainst(L"changing").text, NewerQuestion(L"2.3.4"));
}

TEST_F(AboutWindow, YesOpensTheDownloadPageAndClosesTheAboutAndSettingsWindows) {
    // Both windows are shown first, so that finding them unloaded at the end proves that the
    // answer Yes closed them.
    Forms().Get<frmSettings>().Show();
    About().Show();
    m_answerYes = true;
    CheckAgainst(L"v234");
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.front(), Base(m_site.port, L"v234") + L"/zyr/download.html");
    EXPECT_FALSE(About().IsLoaded());
    EXPECT_FALSE(Forms().Get<frmSettings>().IsLoaded());
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AboutWindow, ACheckStillAnswersWhenTheWindowClosedWhileTheSiteWasSlow) {
    About().Show();
    About().EnableTicker(true);
    UseSite(L"slow");
    m_seen.clear();
    Click(About().pbLiveUpdate().Hwnd());
    // A second click while the first fetch goes on starts no second one.
    Click(About().pbLiveUpdate().Hwnd());
    // The window closes while the site still holds back its answer. The slow page is released only
    // further down, so the order of closing and answering does not depend on timing.
    Click(About().cmdOK().Hwnd());
    EXPECT_FALSE(About().IsLoaded());
    EXPECT_FALSE(About().TickerEnabled());
    // The fetch outlives the window: About() still gives the form object, which can be asked even
    // though its window is gone.
    EXPECT_TRUE(About().dlLiveUpdate().Busy());
    ReleaseSlowPage(m_site.port);
    ASSERT_TRUE(PumpUntil([this] { return !m_seen.empty(); }));
    EXPECT_EQ(m_seen.front().text, NewerQuestion(L"2.3.4"));
    EXPECT_FALSE(About().dlLiveUpdate().Busy());
    // One box for two clicks shows that the second click was ignored.
    EXPECT_EQ(m_seen.size(), 1u);
    EXPECT_FALSE(About().IsLoaded()) << "the answer loads no window";
    EXPECT_TRUE(Leftovers().empty());
}

// Binary mode keeps the line ends as they are stored, so the result can be compared byte by byte.
// A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// A leftover of an earlier check, whatever it is, never answers for the site: the fresh answer
// replaces it, and the check after works the same.
TEST_F(AboutWindow, ALeftoverVersionFileGivesWayToTheFreshAnswer) {
    const fs::path leftover = ProgramFolder() / L"version.ini";
    // Deliberately newer than the 2.3.3 that v233 leads to: if the check read this leftover
    // instead of the fresh answer, it would ask about 2.3.4 and the first expectation would fail.
    const std::string stale = "[Einstellungen]\r\nversion=2.3.4\r\n";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a plain file", [&] { std::ofstream(leftover, std::ios::binary) << stale; }},
        {"a read-only file",
         [&] {
             std::ofstream(leftover, std::ios::binary) << stale;
             ASSERT_TRUE(::SetFileAttributesW(leftover.c_str(), FILE_ATTRIBUTE_READONLY));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(CheckAgainst(L"v233").text, Text(kEntryUpToDate));
        EXPECT_TRUE(Leftovers().empty());
        // Up to 2.3.4 and back again: whichever answer stayed behind from the check before would
        // give the wrong text in one of these steps.
        EXPECT_EQ(CheckAgainst(L"v234").text, NewerQuestion(L"2.3.4"));
        EXPECT_EQ(CheckAgainst(L"v233").text, Text(kEntryUpToDate));
        EXPECT_TRUE(Leftovers().empty());
        ::SetFileAttributesW(leftover.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Reached with a file still there only if a check failed to replace it. The read-only flag
        // is taken off first because it can block the removal.
        std::error_code ignored;
        fs::remove(leftover, ignored);
    }
}

// A leftover that is a symbolic link to a file outside the program folder, writable or read-only:
// replaced as a name, never read through, and the file it leads to keeps every byte and its flag.
TEST_F(AboutWindow, ALinkedLeftoverIsReplacedAsANameAndItsTargetStaysUntouched) {
    const fs::path outside = ProgramFolder().parent_path() / L"about-outside";
    const fs::path target = outside / L"settings.ini";
    const fs::path leftover = ProgramFolder() / L"version.ini";
    // Version 9.9.9 would raise a question if the check read through the link, and the additional
    // name line shows whether the target was rewritten or cut short.
    const std::string kept = "[Einstellungen]\r\nversion=9.9.9\r\nname=kept\r\n";
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
        SCOPED_TRACE(attributes == FILE_ATTRIBUTE_READONLY ? "read-only target" : "target");
        // The first round leaves its target behind, so each round starts with a folder made
        // afresh.
        RemoveTree(outside);
        fs::create_directories(outside);
        std::ofstream(target, std::ios::binary) << kept;
        ASSERT_TRUE(::SetFileAttributesW(target.c_str(), attributes));
        ASSERT_TRUE(MakeSymbolicLink(target, leftover));
        // Proves that the link works before the check runs. Otherwise the untouched target further
        // down would say nothing.
        ASSERT_EQ(ReadBytes(leftover), kept) << "the link leads to the file";

        EXPECT_EQ(CheckAgainst(L"v233").text, Text(kEntryUpToDate));
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(CheckAgainst(L"v234").text, NewerQuestion(L"2.3.4"));
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(ReadBytes(target), kept);
        // Compares the one flag the test sets, since the file system may add others, such as the
        // archive flag, by itself.
        EXPECT_EQ(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY,
                  attributes & FILE_ATTRIBUTE_READONLY);
        // The target must also be alone in its folder: a temporary file written beside it through
        // the link would show up here.
        EXPECT_EQ(FilesBelow(outside), std::vector<fs::path>{target});
        // Needed only after a failed check, so that the link does not stand in the way of the next
        // round.
        if (!Leftovers().empty()) {
            RemoveSymbolicLink(leftover);
        }
    }
    RemoveTree(outside);
}

TEST_F(AboutWindow, TheLinksOpenTheirAddressesAndCloseTheWindow) {
    UseSite(L"site");
    WriteSetting(L"SocialPage", L"https://social.example/murvello");
    const std::wstring base = Base(m_site.port, L"site");
    const struct {
        const char* what;
        // A function rather than a handle, because each link closes the window and the next Show
        // creates new controls. A handle taken when the table is built would be stale by the
        // second case.
        std::function<HWND()> control;
        std::wstring address;
    } cases[] = {
        {"lblURL", [] { return About().lblURL().Hwnd(); }, base + L"/zyr/"},
        {"pbFacebook", [] { return About().pbFacebook().Hwnd(); },
         L"https://social.example/murvello"},
        {"pbEmail", [] { return About().pbEmail().Hwnd(); },
         base + L"/zyr/cgi-bin/mailer/mailer.cgi?temp=kontakt.html"},
    };
    for (const auto& c : cases) {
        m_opened.clear();
        About().Show();
        About().EnableTicker(true);
        // Noted before the click, since the window is gone afterwards and its handle is still
        // needed to check the owner.
        const HWND window = About().Hwnd();
        const HWND control = c.control();
        if (std::string(c.what) == "lblURL") {
            // A static reports its click to its parent.
            ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), STN_CLICKED),
                           reinterpret_cast<LPARAM>(control));
        } else {
            Click(control);
        }
        ASSERT_EQ(m_opened.size(), 1u) << c.what;
        EXPECT_EQ(m_opened.front(), c.address) << c.what;
        EXPECT_EQ(m_openOwner, window) << c.what;
        EXPECT_FALSE(About().IsLoaded()) << c.what;
        EXPECT_FALSE(About().TickerEnabled()) << c.what;
    }
}

// What an edited settings file can put in place of a web address: no link opens it, and no check
// fetches from it, the local test site under another name included.
TEST_F(AboutWindow, OnlyHttpsAddressesAreOpenedOrFetched) {
    const std::wstring local = L"localhost:" + std::to_wstring(m_site.port);
    const std::function<HWND()> facebook = [] { return About().pbFacebook().Hwnd(); };
    const std::function<HWND()> email = [] { return About().pbEmail().Hwnd(); };
    const std::function<HWND()> url = [] { return About().lblURL().Hwnd(); };
    const struct {
        const wchar_t* key;
        std::wstring value;
        std::function<HWND()> control;
    } cases[] = {
        {L"SocialPage", L"C:\\Windows\\System32\\calc.exe", facebook},
        {L"SocialPage", L"file:///C:/Windows/System32/calc.exe", facebook},
        {L"SocialPage", L"http://social.example/murvello", facebook},
        {L"WebSite", L"C:\\Windows\\System32", email},
        {L"WebSite", L"C:\\Windows\\System32", url},
        {L"WebSite", L"http://" + local + L"/site", email},
        {L"WebSite", L"http://" + local + L"/site", url},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        WriteSetting(c.key, c.value);
        About().Show();
        const HWND control = c.control();
        if (control == About().lblURL().Hwnd()) {
            // A static reports its click to its parent.
            ::SendMessageW(About().Hwnd(), WM_COMMAND,
                           MAKEWPARAM(::GetDlgCtrlID(control), STN_CLICKED),
                           reinterpret_cast<LPARAM>(control));
        } else {
            Click(control);
        }
        EXPECT_TRUE(m_opened.empty()) << "opened: " << testing::PrintToString(m_opened);
        EXPECT_FALSE(About().IsLoaded()) << "a link closes the window, opened or not";
        m_opened.clear();
        // Empties the key again, so that the next case changes nothing but its own address.
        WriteSetting(c.key, L"");
    }
    // The site under the name of the test site's host, then the test site sending the check on
    // there: both answer as a failed check.
    for (const std::wstring& base :
         {L"http://" + local + L"/v234", Base(m_site.port, L"elsewhere")}) {
        SCOPED_TRACE(testing::PrintToString(base));
        const Seen& seen = CheckAt(base);
        EXPECT_EQ(seen.text, Text(kEntryDownloadFailed));
        EXPECT_EQ(seen.title, Text(kEntryRefusalTitle));
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(AboutWindow, WithoutTheOptionalKeysTheAddressesAreTheHttpsDefaults) {
    About().Show();
    // SetUp has removed the settings file and nothing is written here, so the address comes from
    // the default built into the program.
    Click(About().pbEmail().Hwnd());
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.front(),
              L"https://www.murvello.net/zyr/cgi-bin/mailer/mailer.cgi?temp=kontakt.html");
    // Reading the keys wrote nothing.
    EXPECT_EQ(ReadSetting(L"WebSite"), L"");
    EXPECT_EQ(ReadSetting(L"SocialPage"), L"");
}

TEST_F(AboutWindow, TheMenuEntriesShowTheWindowOwnedByTheDropZoneWithItsTicker) {
    frmMain& main = Forms().Get<frmMain>();
    // Positions count from 0, so this is the second menu of the settings window. The entry is then
    // chosen by position 4, and its command number is asked from the menu.
    const HMENU info = ::GetSubMenu(Forms().Get<frmSettings>().Menu(), 1);
    const struct {
        const char* what;
        std::function<void()> choose;
    } entries[] = {
        {"drop zone's About",
         [&main] { ::SendMessageW(main.Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuAbout, 0), 0); }},
        {"settings window's About",
         [info] {
             ::SendMessageW(Forms().Get<frmSettings>().Hwnd(), WM_COMMAND,
                            MAKEWPARAM(::GetMenuItemID(info, 4), 0), 0);
         }},
    };
    for (const auto& entry : entries) {
        // Each entry has to load the window and start the ticker itself, and must not find them as
        // the entry before left them.
        About().Unload();
        entry.choose();
        EXPECT_TRUE(About().IsLoaded() && About().Visible()) << entry.what;
        // The owner is the drop zone for both entries, even when the settings window's menu was
        // used.
        EXPECT_EQ(::GetWindow(About().Hwnd(), GW_OWNER), main.Hwnd()) << entry.what;
        EXPECT_TRUE(About().TickerEnabled()) << entry.what;
        EXPECT_TRUE((::GetWindowLongW(About().Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
            << entry.what;
    }
}

TEST_F(AboutWindow, TheSettingsMenuChecksForUpdatesAndOpensTheWebSite) {
    UseSite(L"v2100");
    const HWND settings = Forms().Get<frmSettings>().Hwnd();
    // Item 0 of this menu starts the check and item 2 opens the site. An item added or moved in
    // the menu shifts these positions.
    const HMENU info = ::GetSubMenu(Forms().Get<frmSettings>().Menu(), 1);
    m_seen.clear();
    ::SendMessageW(settings, WM_COMMAND, MAKEWPARAM(::GetMenuItemID(info, 0), 0), 0);
    ASSERT_TRUE(PumpUntil([this] { return !m_seen.empty(); }));
    EXPECT_EQ(m_seen.front().text, NewerQuestion(L"2.10.0"));
    EXPECT_TRUE(Leftovers().empty());

    ::SendMessageW(settings, WM_COMMAND, MAKEWPARAM(::GetMenuItemID(info, 2), 0), 0);
    // Also shows that the check before opened nothing: its question was answered No, so the site's
    // address is the first and only entry.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.front(), Base(m_site.port, L"v2100") + L"/zyr/");
    EXPECT_EQ(m_openOwner, settings);
}

TEST_F(AboutWindow, TheTickerStepsLeftFromOneAndItsTextsComeFromApplyTexts) {
    About().Show();
    EXPECT_FALSE(About().TickerEnabled()) << "the caller starts the ticker";
    picLaufschrift& ticker = About().Ticker();
    EXPECT_EQ(ticker.Text(), State().creditsText);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // credits begin with 62 blanks and the program's line.
    EXPECT_EQ(ticker.Text().rfind(std::wstring(62, L' ') + L">>> Murvello v2.3.3", 0), 0u);
    EXPECT_GT(ticker.TextWidth(), 0);
    EXPECT_EQ(ticker.Position(), 1);
    // The timer's handler is called directly, so each call is exactly one step: the position goes
    // from 1 to 0, -1 and so on, down to -4 after five calls.
    for (int tick = 1; tick <= 5; ++tick) {
        About().tmrLaufschrift_Timer();
        EXPECT_EQ(ticker.Position(), 1 - tick);
    }
    const int width = ticker.TextWidth();
    // Two steps before the turn. With a width of 300 this is -298; the next step gives -299, and
    // the one after starts again at 1 instead of going on to -300.
    ticker.SetPosition(2 - width);
    About().tmrLaufschrift_Timer();
    EXPECT_EQ(ticker.Position(), 1 - width) << "one unit of the first copy is still in the box";
    About().tmrLaufschrift_Timer();
    EXPECT_EQ(ticker.Position(), 1) << "the first copy has left the box";

    EXPECT_EQ(About().pbLiveUpdate().Tooltip(), Text(kEntryLiveUpdateTooltip));
    EXPECT_EQ(About().pbFacebook().Tooltip(), Text(kEntrySocialPageTooltip));
    EXPECT_EQ(About().pbEmail().Tooltip(), Text(kEntryContactTooltip));
    ASSERT_NE(About().Tooltips(), nullptr);
    EXPECT_EQ(::SendMessageW(About().Tooltips()->Hwnd(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(About().lblURL().Text(), L"ZYR Website");
    EXPECT_EQ(About().cmdOK().Caption(), L"OK");

    About().Unload();
    EXPECT_FALSE(About().TickerEnabled());
}

// Works without a window. Each event is noted as a line of text, such as "progress x 32/32" or
// "complete x 32", so that a test can compare the order, the identifier and the byte counts in one
// go.
class DownloadControl : public ::testing::Test {
  protected:
    void SetUp() override {
        m_site = TestSite();
        ASSERT_NE(m_site.port, 0) << "run through with-server.sh: ZYR_TEST_SITE is not set";
        AllowLocalTestSite();
        // A file left by an earlier run would make the checks for its absence fail, or those for
        // its presence pass without a fetch.
        for (const wchar_t* name : {L"a.ini", L"b.ini"}) {
            std::error_code ignored;
            fs::remove(ProgramFolder() / name, ignored);
        }
        m_dl.onProgress = [this](const std::wstring& id, std::uint64_t downloaded,
                                 std::uint64_t total) {
            m_events.push_back(L"progress " + id + L" " + std::to_wstring(downloaded) + L"/" +
                               std::to_wstring(total));
        };
        m_dl.onComplete = [this](const std::wstring& id, std::uint64_t bytes, std::string_view) {
            m_events.push_back(L"complete " + id + L" " + std::to_wstring(bytes));
        };
    }

    // The address of the counting script, with the version file's own address under the same base
    // as its url parameter.
    std::wstring Page(const wchar_t* published) const {
        const std::wstring base = Base(m_site.port, published);
        return base + L"/zyr/cgi-bin/click/download.cgi?&action=count&url=" + base +
               L"/zyr/version/version.ini";
    }

    // Looks only at the latest event, and the list is not emptied by a new fetch. A test that
    // fetches twice has to clear the list first or look for more than this.
    bool Completed() const {
        return !m_events.empty() && m_events.back().rfind(L"complete", 0) == 0;
    }

    Site m_site;
    DL m_dl;
    std::vector<std::wstring> m_events;
};

TEST_F(DownloadControl, ProgressComesBeforeTheCompletionAndTheFileIsInPlaceByThen) {
    const fs::path file = ProgramFolder() / L"a.ini";
    std::string data;
    // Replaces the fixture's handler with one that also notes whether the file exists at the
    // moment of completion. Checking after the wait would not show that the file was there in
    // time.
    m_dl.onComplete = [this, file, &data](const std::wstring& id, std::uint64_t bytes,
                                          std::string_view fetched) {
        m_events.push_back(L"complete " + id + L" " + std::to_wstring(bytes) +
                           (fs::exists(file) ? L" present" : L" absent"));
        data = fetched;
    };
    m_dl.Download(Page(L"v234"), file.wstring(), L"x");
    EXPECT_TRUE(m_dl.Busy(L"x"));
    ASSERT_TRUE(PumpUntil([this] { return Completed(); }));
    const std::wstring content = L"[Einstellungen]\r\nversion=2.3.4\r\n";
    // The text is plain ASCII, so its 32 characters are also its 32 bytes: the events are
    // "progress x 32/32" and then "complete x 32 present".
    const std::wstring size = std::to_wstring(content.size());
    EXPECT_EQ(m_events, (std::vector<std::wstring>{L"progress x " + size + L"/" + size,
                                                   L"complete x " + size + L" present"}));
    EXPECT_FALSE(m_dl.Busy(L"x"));
    EXPECT_EQ(ReadBytes(file), "[Einstellungen]\r\nversion=2.3.4\r\n");
    EXPECT_EQ(data, ReadBytes(file)) << "the completion carries what the file holds";
}

TEST_F(DownloadControl, AnIdentifierStillFetchingKeepsItsFirstDestination) {
    m_dl.Download(Page(L"slow"), (ProgramFolder() / L"a.ini").wstring(), L"x");
    // The slow page cannot have answered yet, so this call is sure to meet an identifier still in
    // use. It must neither redirect the first fetch to b.ini nor queue a second one.
    m_dl.Download(Page(L"v233"), (ProgramFolder() / L"b.ini").wstring(), L"x");
    ReleaseSlowPage(m_site.port);
    ASSERT_TRUE(PumpUntil([this] { return Completed(); }));
    EXPECT_TRUE(fs::exists(ProgramFolder() / L"a.ini"));
    EXPECT_FALSE(fs::exists(ProgramFolder() / L"b.ini"));
    EXPECT_FALSE(m_dl.Busy(L"x"));
}

TEST_F(DownloadControl, AFailedFetchCompletesWithNoBytesAndNoFile) {
    // 404, and 203 whose body is a version file all the same.
    for (const wchar_t* published : {L"missing", L"partial"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(published)));
        // Without this the completion of the round before would end the wait at once.
        m_events.clear();
        m_dl.Download(Page(published), (ProgramFolder() / L"a.ini").wstring(), L"x");
        ASSERT_TRUE(PumpUntil([this] { return Completed(); }));
        // A failure also arrives as a completion; the byte count of 0 is what tells it apart from
        // a success.
        EXPECT_EQ(m_events.back(), L"complete x 0");
        EXPECT_FALSE(fs::exists(ProgramFolder() / L"a.ini"));
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(DownloadControl, AnAnswerFarLargerThanAVersionFileFailsAndLeavesNoFile) {
    for (const wchar_t* published : {L"huge", L"unsized"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(published)));
        m_events.clear();
        m_dl.Download(Page(published), (ProgramFolder() / L"a.ini").wstring(), L"x");
        ASSERT_TRUE(PumpUntil([this] { return Completed(); }));
        EXPECT_EQ(m_events.back(), L"complete x 0");
        EXPECT_FALSE(fs::exists(ProgramFolder() / L"a.ini"));
        // Looks for .tmp files too, so a partly written answer under a temporary name would be
        // found.
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(DownloadControl, ASiteThatDripsFailsAtTheDeadlineAndTheNextFetchRuns) {
    const auto started = std::chrono::steady_clock::now();
    m_dl.Download(Page(L"drip"), (ProgramFolder() / L"a.ini").wstring(), L"x");
    // Each dripped byte wakes the pump, so its rounds are no measure of time here.
    while (!Completed() && std::chrono::steady_clock::now() - started < std::chrono::minutes(1)) {
        // The result is ignored because the rounds can run out well within the minute. The clock
        // in the loop's condition decides instead.
        PumpUntil([this] { return Completed(); });
    }
    ASSERT_TRUE(Completed()) << "still busy after a minute";
    // The lower limit tells a drip that was cut off after running for a long time from a fetch
    // that was refused straight away.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(29))
        << "the drip had not come to an end";
    EXPECT_EQ(m_events.back(), L"complete x 0");
    EXPECT_FALSE(fs::exists(ProgramFolder() / L"a.ini"));

    m_dl.Download(Page(L"v233"), (ProgramFolder() / L"b.ini").wstring(), L"x");
    // The list still ends with the "complete x 0" of the first fetch, so Completed() alone would
    // be true at once. The success ends with a byte count other than 0.
    ASSERT_TRUE(PumpUntil([this] { return Completed() && m_events.back() != L"complete x 0"; }));
    EXPECT_TRUE(fs::exists(ProgramFolder() / L"b.ini"));
}

TEST_F(DownloadControl, ACancelledFetchRaisesNothingAndLeavesNoFile) {
    m_dl.Download(Page(L"slow"), (ProgramFolder() / L"a.ini").wstring(), L"x");
    m_dl.CancelDownload(L"x");
    // The identifier is free at once, although the fetch itself is still waiting for the site.
    EXPECT_FALSE(m_dl.Busy(L"x"));
    ReleaseSlowPage(m_site.port);
    // The worker ends once the site answers and removes its temporary file; a fetch under
    // another identifier, started after it, shows when the events have come through.
    m_dl.Download(Page(L"v233"), (ProgramFolder() / L"b.ini").wstring(), L"y");
    // Both conditions are needed: the completion of y shows that events come through, and the
    // empty list of leftovers shows that the cancelled fetch has removed its temporary file.
    ASSERT_TRUE(PumpUntil([this] { return Completed() && Leftovers().empty(); }));
    for (const std::wstring& event : m_events) {
        // The identifier stands between blanks in each noted line, so this finds progress and
        // completion of x alike and passes over those of y.
        EXPECT_EQ(event.find(L" x "), std::wstring::npos)
            << std::string(event.begin(), event.end());
    }
    EXPECT_FALSE(fs::exists(ProgramFolder() / L"a.ini"));
}

} // namespace
