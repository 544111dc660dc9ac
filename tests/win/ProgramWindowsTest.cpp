// The window framework and the routines that work on the program's windows and run lists, in
// process: message boxes are answered by a handler that records them.
#include "TestFolder.h"

#include "tests/core/FileTree.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/Twips.h"
#include "base/WindowClass.h"
#include "core/common/Error.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFormInTaskbar.h"
#include "parts/services/modListBox.h"
#include "program/ItemSteps.h"
#include "program/Runs.h"
#include "program/SubMain.h"
#include "program/Walk.h"
#include "program/modVerzeichnis.h"
#include "windows/dropzone/WindowPosition.h"
#include "windows/dropzone/frmMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kBreak = L"\r\n\r\n";

struct Seen {
    std::wstring text;
    std::wstring title;
};

std::vector<std::wstring> Entries(const RunList& list) {
    return list.Entries();
}

// QueueFolder in queue mode as a drop makes it: walked on a thread of its own, then its steps
// carried out here.
void QueueFolderAsDropped(const std::wstring& folder) {
    Walk walk;
    ItemSteps steps;
    ASSERT_TRUE(walk.OffThread(
        [&](std::stop_token stop) { QueueFolder(folder, State().deleteOption, steps, stop); }));
    EXPECT_TRUE(CarryOut(steps, ItemSource::DropZone, walk));
}

// Each test starts with English texts, empty run lists and recorded message boxes.
class ProgramWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().deleteOption = StoredFlag::Off;
        SetMessageHandler([this](std::wstring_view text, std::wstring_view title, MessageIcon) {
            m_seen.push_back({std::wstring(text), std::wstring(title)});
        });
        ProgramRuns().lstDateienDec().Clear();
        ProgramRuns().lstDateienEnc().Clear();
    }
    void TearDown() override { SetMessageHandler({}); }

    static frmMain& Main() { return Forms().Get<frmMain>(); }
    static std::vector<std::wstring> Dec() { return Entries(ProgramRuns().lstDateienDec()); }
    static std::vector<std::wstring> Enc() { return Entries(ProgramRuns().lstDateienEnc()); }

    std::vector<Seen> m_seen;
};

// A window with one control of each kind the list search tells apart.
class ListForm final : public Form {
  public:
    ListForm() : Form(FormClass{L"ZYR.Test.ListForm", WS_OVERLAPPEDWINDOW, 0, 4000, 3000}) {}
    ListBox list;
    ComboBox combo;
    HWND button = nullptr;

  private:
    void OnLoad() override {
        list.Create(Hwnd(), 1, Place{0, 0, 2000, 1000}, true);
        combo.Create(Hwnd(), 2, Place{0, 1200, 2000, 1000});
        button = ::CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD, 0, 0, 10, 10, Hwnd(), nullptr,
                                   ProgramInstance(), nullptr);
    }
};

TEST_F(ProgramWindows, FindListEntryIsExactAndCaseBlindOnBothListKinds) {
    ListForm& form = Forms().Get<ListForm>();
    form.Load();
    for (const wchar_t* entry : {L"C:\\DATA\\A.TXT.bak", L"C:\\DATA\\A.TXT", L"c:\\data\\a.txt"}) {
        form.list.AddItem(entry);
        form.combo.AddItem(entry);
    }
    for (const HWND control : {form.list.Hwnd(), form.combo.Hwnd()}) {
        EXPECT_EQ(FindListEntry(control, L"c:\\data\\a.txt"), 1);
        EXPECT_EQ(FindListEntry(control, L"C:\\DATA\\A.TXT.BAK"), 0);
        EXPECT_EQ(FindListEntry(control, L"C:\\DATA\\A"), -1) << "a prefix is not a match";
        EXPECT_EQ(FindListEntry(control, L"C:\\DATA\\A.TXT."), -1);
    }
    EXPECT_EQ(FindListEntry(form.button, L"x"), -2);
    EXPECT_EQ(FindListEntry(form.Hwnd(), L"x"), -2);
    form.Unload();
}

// The index a walk over thousands of files asks instead of the list: it finds exactly what the
// list's own search finds, before and after entries are added.
TEST_F(ProgramWindows, AListEntryIndexFindsWhatFindListEntryFinds) {
    ListForm& form = Forms().Get<ListForm>();
    form.Load();
    const std::vector<std::wstring> entries = {L"C:\\DATA\\A.TXT", L"d:\\Bilder\\Öl.jpg",
                                               L"relative\\Straße.doc", L"E:\\x\\ÿ.bin"};
    for (const std::wstring& entry : entries) {
        form.list.AddItem(entry);
    }
    ListEntryIndex index(entries);
    const std::vector<std::wstring> asked = {
        L"c:\\data\\a.txt",      L"C:\\DATA\\A.TXT.",   L"C:\\DATA\\A",
        L"D:\\BILDER\\öL.JPG",   L"D:\\BILDER\\OL.JPG", L"RELATIVE\\STRASSE.DOC",
        L"relative\\straße.doc", L"e:\\X\\Ÿ.BIN",       L"",
        L"F:\\new.txt"};
    const auto expectSame = [&] {
        for (const std::wstring& text : asked) {
            EXPECT_EQ(index.Holds(text), FindListEntry(form.list.Hwnd(), text) >= 0)
                << testing::PrintToString(text);
        }
    };
    expectSame();
    EXPECT_FALSE(index.Holds(L"F:\\new.txt"));
    form.list.AddItem(L"f:\\NEW.txt");
    index.Add(L"f:\\NEW.txt");
    expectSame();
    EXPECT_TRUE(index.Holds(L"F:\\new.txt"));
    form.Unload();
}

// A window whose command handler throws: by an Error, by running out of memory, or not at all.
class ThrowingForm final : public Form {
  public:
    ThrowingForm()
        : Form(FormClass{L"ZYR.Test.ThrowingForm", WS_OVERLAPPEDWINDOW, 0, 3000, 2000}) {}
    int handled = 0;

  private:
    void OnCommand(int id, int, HWND) override {
        ++handled;
        if (id == 1) {
            throw std::bad_alloc();
        }
        if (id == 2) {
            Error error;
            error.description = L"described";
            throw error;
        }
    }
};

TEST_F(ProgramWindows, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn) {
    ThrowingForm& form = Forms().Get<ThrowingForm>();
    const HWND window = form.Hwnd();
    for (const WPARAM command : {1, 2, 3}) {
        EXPECT_EQ(::SendMessageW(window, WM_COMMAND, command, 0), 0);
    }
    EXPECT_EQ(form.handled, 3);
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_NE(m_seen[0].text.find(L"An unexpected error occurred."), std::wstring::npos);
    EXPECT_EQ(m_seen[1].text, L"described");
    EXPECT_TRUE(::IsWindow(window));
    form.Unload();
}

TEST_F(ProgramWindows, FormsLoadHiddenWhenTouchedAndForgetTheirWindowWhenUnloaded) {
    ListForm& form = Forms().Get<ListForm>();
    EXPECT_FALSE(form.IsLoaded());
    const HWND window = form.Hwnd();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(&Forms().Get<ListForm>(), &form) << "one object per form";
    EXPECT_EQ(::GetWindow(window, GW_OWNER), ApplicationWindow());
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_NE(form.Hwnd(), nullptr) << "touching an unloaded form loads it again";
    form.Unload();
}

TEST_F(ProgramWindows, ShowInTaskbarSwitchesTheButtonAndKeepsVisibility) {
    ListForm& form = Forms().Get<ListForm>();
    const HWND window = form.Hwnd();
    const auto appWindow = [window] {
        return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    };
    ShowInTaskbar(window, -1, false);
    EXPECT_TRUE(appWindow());
    EXPECT_FALSE(::IsWindowVisible(window)) << "a hidden window stays hidden";
    form.Show();
    ShowInTaskbar(window, 5, true);
    EXPECT_TRUE(appWindow()) << "other values leave the style";
    ShowInTaskbar(window, 0, false);
    EXPECT_FALSE(appWindow());
    EXPECT_TRUE(::IsWindowVisible(window)) << "a visible window is shown again";
    form.Unload();
}

TEST_F(ProgramWindows, SetTopMostMovesTheWindowBetweenBands) {
    ListForm& form = Forms().Get<ListForm>();
    const HWND window = form.Hwnd();
    const auto topmost = [window] {
        return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    EXPECT_TRUE(SetTopMost(window, -1, false));
    EXPECT_TRUE(topmost());
    EXPECT_TRUE(SetTopMost(window, 1, false));
    EXPECT_TRUE(topmost()) << "HWND_TOP keeps the band";
    EXPECT_TRUE(SetTopMost(window, 0, true));
    EXPECT_FALSE(topmost());
    form.Unload();
}

TEST_F(ProgramWindows, MainWindowLoadsHiddenWithoutTaskbarButtonInTheTopmostBand) {
    const HWND window = Main().Hwnd();
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_TRUE((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    EXPECT_FALSE((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
    EXPECT_NEAR(Main().Width(), 870.0, 1440.0 / ScreenDpiX());
}

TEST_F(ProgramWindows, CollectFilesWalksEveryLevelDepthFirst) {
    const fs::path root = FreshFolder(L"CollectFiles");
    MakeFile(root / L"a.txt", "a");
    MakeFile(root / L"sub" / L"b.zyr", "b");
    MakeFile(root / L"sub" / L"deeper" / L"c", "c");
    MakeFile(root / L"sub" / L"d.txt", "d");
    fs::create_directories(root / L"empty" / L"also empty");
    const fs::path hidden = MakeFile(root / L"hidden.dat", "h");
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);

    std::vector<std::wstring> files{L"kept"};
    EXPECT_EQ(CollectFiles(root.wstring(), files), 5);
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files[0], L"kept") << "the list is appended to";
    const std::wstring base = root.wstring() + L"\\";
    std::vector<std::wstring> expected{base + L"a.txt", base + L"sub\\b.zyr",
                                       base + L"sub\\deeper\\c", base + L"sub\\d.txt",
                                       base + L"hidden.dat"};
    std::vector<std::wstring> found(files.begin() + 1, files.end());
    EXPECT_TRUE(std::is_permutation(found.begin(), found.end(), expected.begin(), expected.end()));
    // A subfolder's files are stored together, when the subfolder is met.
    const auto first = std::find_if(found.begin(), found.end(), [&](const std::wstring& f) {
        return f.starts_with(base + L"sub\\");
    });
    ASSERT_NE(first, found.end());
    EXPECT_TRUE(std::all_of(first, first + 3,
                            [&](const std::wstring& f) { return f.starts_with(base + L"sub\\"); }));

    std::vector<std::wstring> none;
    EXPECT_EQ(CollectFiles((root / L"missing").wstring(), none), 0);
    EXPECT_EQ(CollectFiles((root / L"a.txt").wstring(), none), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(ProgramWindows, CollectFilesDoesNotFollowALinkBackIntoTheTree) {
    // Prepared by the build's test fixture: link-loop\a\back is a link to link-loop itself.
    const fs::path root = ProgramFolder() / L"link-loop";
    ASSERT_TRUE(FolderExists((root / L"a" / L"back").wstring())) << "the link fixture is missing";
    std::vector<std::wstring> files;
    EXPECT_EQ(CollectFiles(root.wstring(), files), 1);
    EXPECT_EQ(files, std::vector<std::wstring>{root.wstring() + L"\\a\\f.txt"});
}

TEST_F(ProgramWindows, QueueFolderSortsFilesIntoTheRunLists) {
    const fs::path root = FreshFolder(L"QueueFolderSorts");
    MakeFile(root / L"a.txt", "a");
    MakeFile(root / L"sub" / L"b.ZYR", "b");
    QueueFolderAsDropped(root.wstring());
    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(Enc(), std::vector<std::wstring>{root.wstring() + L"\\a.txt"});
    EXPECT_EQ(Dec(), std::vector<std::wstring>{root.wstring() + L"\\sub\\b.ZYR"});
}

// A folder deeper than 260 characters is walked and its files queued with the delete option on, as
// the in-use test and the size queries see them; the entries keep the plain form messages show.
TEST_F(ProgramWindows, QueueFolderTakesFilesDeeperThanTheShortPathLimit) {
    const fs::path root = FreshFolder(L"QueueFolderDeep");
    const fs::path deep = root / fs::path(DeepName(300)).make_preferred();
    MakeFile(deep / L"a.txt", "a");
    MakeFile(deep / L"sub" / L"b.zyr", "b");
    State().deleteOption = StoredFlag::On;
    QueueFolderAsDropped(root.wstring());
    State().deleteOption = StoredFlag::Off;
    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? "" : testing::PrintToString(m_seen[0].text));
    EXPECT_EQ(Enc(), std::vector<std::wstring>{(deep / L"a.txt").wstring()});
    EXPECT_EQ(Dec(), std::vector<std::wstring>{(deep / L"sub" / L"b.zyr").wstring()});
    ASSERT_GT(Enc().at(0).size(), 300u);
}

TEST_F(ProgramWindows, QueueFolderRefusalEmptiesBothLists) {
    struct Case {
        const wchar_t* name;
        std::vector<std::pair<std::wstring, std::string>> files;
        StoredFlag deleteOption;
        int entry;
    };
    const Case cases[] = {
        {L"EmptyFile", {{L"ok.txt", "x"}, {L"deep\\zero.bin", ""}}, StoredFlag::Off, 608},
        {L"PairOfOutputs", {{L"x.txt", "x"}, {L"x.txt.zyr", "z"}}, StoredFlag::Off, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const fs::path root = FreshFolder(c.name);
        for (const auto& [name, content] : c.files) {
            MakeFile(root / name, content);
        }
        ProgramRuns().lstDateienEnc().AddItem(L"queued before");
        ProgramRuns().lstDateienDec().AddItem(L"queued before.zyr");
        State().deleteOption = c.deleteOption;
        m_seen.clear();
        QueueFolderAsDropped(root.wstring());
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].title, Text(418));
        EXPECT_NE(m_seen[0].text.find(Text(c.entry)), std::wstring::npos);
        EXPECT_TRUE(Enc().empty());
        EXPECT_TRUE(Dec().empty());
    }
}

TEST_F(ProgramWindows, QueueFolderWithoutFilesShowsEntry516) {
    const fs::path root = FreshFolder(L"QueueFolderHollow");
    fs::create_directories(root / L"a" / L"b");
    ProgramRuns().lstDateienEnc().AddItem(L"queued before");
    for (const fs::path& folder : {root, root / L"missing"}) {
        m_seen.clear();
        QueueFolderAsDropped(folder.wstring());
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].text, Text(516));
        EXPECT_EQ(m_seen[0].title, Text(418));
    }
    EXPECT_EQ(Enc(), std::vector<std::wstring>{L"queued before"})
        << "nothing refused, nothing emptied";
}

TEST_F(ProgramWindows, CommandLineItemsGoToTheirListsInOrder) {
    const fs::path root = FreshFolder(L"CommandLineLists");
    const std::wstring base = root.wstring() + L"\\";
    MakeFile(root / L"a b.txt", "a");
    MakeFile(root / L"c.zyr", "c");
    MakeFile(root / L"tree" / L"t.txt", "t");
    MakeFile(root / L"tree" / L"u.zyr", "u");
    fs::create_directories(root / L"box.zyr" / L"inner");
    MakeFile(root / L"box.zyr" / L"inner" / L"i.txt", "i");
    const std::wstring argumentText = L"\"" + base + L"a b.txt\" \"" + base + L"c.zyr\" " + base +
                                      L"tree " + base + L"missing.txt \"" + base + L"box.zyr\"";
    EXPECT_EQ(QueueCommandLine(argumentText), CommandLineOutcome::Queued);
    EXPECT_TRUE(m_seen.empty());
    // The folder contributes its files; a folder named like a container is queued itself as well.
    EXPECT_EQ(Dec(), (std::vector<std::wstring>{base + L"c.zyr", base + L"tree\\u.zyr",
                                                base + L"box.zyr"}));
    EXPECT_EQ(Enc(),
              (std::vector<std::wstring>{base + L"a b.txt", base + L"tree\\t.txt",
                                         base + L"missing.txt", base + L"box.zyr\\inner\\i.txt"}));
}

TEST_F(ProgramWindows, CommandLineOutcomes) {
    const fs::path root = FreshFolder(L"CommandLineOutcomes");
    const std::wstring base = root.wstring() + L"\\";
    MakeFile(root / L"doc.txt", "d");
    MakeFile(root / L"doc.txt.zyr", "z");
    MakeFile(root / L"zero.txt", "");
    struct Case {
        std::wstring argumentText;
        CommandLineOutcome outcome;
        std::wstring message;
    };
    const Case cases[] = {
        {L"no colon at all", CommandLineOutcome::NothingQueued, L""},
        {std::wstring(32768, L':'), CommandLineOutcome::NothingQueued, L""},
        {L"C:", CommandLineOutcome::NothingQueued, L""},
        {base + L"zero.txt", CommandLineOutcome::Refused, base + L"zero.txt" + kBreak + Text(608)},
        {base + L"doc.txt", CommandLineOutcome::Refused,
         Text(110) + kBreak + base + L"doc.txt.zyr" + kBreak + Text(112)},
        {base + L"doc.txt.zyr", CommandLineOutcome::Refused,
         Text(110) + kBreak + base + L"doc.txt" + kBreak + Text(112)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.argumentText.substr(0, 60)));
        m_seen.clear();
        EXPECT_EQ(QueueCommandLine(c.argumentText), c.outcome);
        if (c.message.empty()) {
            EXPECT_TRUE(m_seen.empty());
        } else {
            ASSERT_EQ(m_seen.size(), 1u);
            EXPECT_EQ(m_seen[0].text, c.message);
            EXPECT_EQ(m_seen[0].title, Text(418));
        }
    }
}

TEST(WindowPosition, StoredEdgeOrCentred) {
    struct Case {
        const wchar_t* stored;
        double screen;
        double expected;
    };
    // Centred: (19200 - 870) / 2 = 9165; with an odd difference the half is cut down.
    const Case cases[] = {
        {L"", 19200, 9165},
        {L"0", 19200, 9165},
        {L"abc", 19200, 9165},
        {L"12abc", 19200, 9165},
        {L"1e999", 19200, 9165},
        {L"nan", 19200, 9165},
        {L"99999999999", 19200, 9165},
        {L"1500", 19200, 1500},
        {L"-300", 19200, -300},
        {L"1500 ", 19200, 1500},
        {L"0", 19201, 9165},
        {L"0", 19200.6, 9165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        EXPECT_EQ(PositionFromSetting(c.stored, c.screen, 870), c.expected);
    }
}

TEST(ArgumentText, EverythingAfterTheProgramPath) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* argumentText;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\ZYR.exe\" \"D:\\a b.txt\"", L"\"D:\\a b.txt\""},
        {L"C:\\ZYR.exe  D:\\x y", L"D:\\x y"},
        {L"\"C:\\ZYR.exe\"", L""},
        {L"ZYR.exe", L""},
        {L"\"C:\\unterminated", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArgumentTextOf(c.commandLine), c.argumentText) << c.commandLine;
    }
}

TEST(Twips, ConvertThroughTheResolution) {
    EXPECT_EQ(TwipsToPixels(870, 96), 58);
    EXPECT_EQ(TwipsToPixels(15, 96), 1);
    EXPECT_EQ(TwipsToPixels(870, 120), 73);
    EXPECT_EQ(TwipsToPixels(870, 144), 87);
    EXPECT_DOUBLE_EQ(PixelsToTwips(58, 96), 870.0);
    EXPECT_DOUBLE_EQ(PixelsToTwips(1, 120), 12.0);
}

} // namespace
