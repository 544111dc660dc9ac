// The favourites window in process under Wine and Xvfb: its window, the file read at load and
// written at unload, drops with their duplicate rules, relative paths against the working folder,
// the path-mode switch, the keys of the list; and the two favourites runs over real files with
// their callers in the drop zone's menu.
#include "AnswerProbe.h"
#include "DropDataObject.h"
#include "FileList.h"
#include "TestFolder.h"

#include "base/Form.h"
#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/crypto/SecureBuffer.h"
#include "core/files/FileIo.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "program/FavouritesRuns.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Seen {
    std::wstring text;
    std::wstring title;
};

std::wstring Wide(const fs::path& path) {
    return path.wstring();
}

// The favourites file's bytes of an ASCII path.
std::string Line(const fs::path& path) {
    const std::wstring wide = path.wstring();
    std::string line;
    for (const wchar_t c : wide) {
        line += static_cast<char>(c);
    }
    return line + "\r\n";
}

fs::path FavouritesFile() {
    return ProgramFolder() / L"ZYR-Fav";
}

// The temporaries of a save ("ZYR-Fav.~XXXXXXXX.tmp") left in the program folder.
std::vector<fs::path> TemporariesBeside(const fs::path& file) {
    std::vector<fs::path> found;
    const std::wstring start = file.filename().wstring() + L".~";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.starts_with(start) && name.ends_with(L".tmp")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The keys held down as GetKeyState sees them on this thread.
void HoldKeys(std::initializer_list<int> keys) {
    std::array<BYTE, 256> state{};
    for (const int key : keys) {
        state[static_cast<std::size_t>(key)] = 0x80;
    }
    ::SetKeyboardState(state.data());
}

class FavouritesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        WriteSetting(L"Delete", L"0");
        WriteSetting(L"Pfad", L"0");
        WriteSetting(L"Minimiert", L"0");
        fs::remove(FavouritesFile());
        wchar_t here[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, here);
        m_previousFolder = here;
        SetMessageHandler([this](std::wstring_view text, std::wstring_view title, MessageIcon) {
            m_seen.push_back({std::wstring(text), std::wstring(title)});
        });
        ConnectWindows();
        Main().SetTexts();
        Main().Show();
        ProgramRuns().lstDateienDec().Clear();
        ProgramRuns().lstDateienEnc().Clear();
        Main().SetFailureFlag(false);
        Favourites().Unload();
        fs::remove(FavouritesFile());
    }
    void TearDown() override {
        SetMessageHandler({});
        HoldKeys({});
        Favourites().Unload();
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmKeyDirect>().Unload();
        ::SetCurrentDirectoryW(m_previousFolder.c_str());
        fs::remove(FavouritesFile());
        DoEvents();
    }

    static frmMain& Main() { return Forms().Get<frmMain>(); }
    static frmFavoriten& Favourites() { return Forms().Get<frmFavoriten>(); }

    // A drop is taken on the next turn of the message loop, once the dropping program is let go.
    static void Drop(const std::vector<std::wstring>& paths) {
        ::SendMessageW(Favourites().lstFavoriten().Hwnd(), WM_DROPFILES,
                       reinterpret_cast<WPARAM>(MakeFileList(paths)), 0);
        DoEvents();
    }

    // The entries once the list has taken every one: many go in a slice at a time, each on its own
    // turn of the message loop.
    static std::vector<std::wstring> Listed() {
        Favourites().Load();
        DoEvents();
        return Favourites().Entries();
    }

    struct Effects {
        DWORD entered;
        DWORD dropped;
    };
    // A drag over the list's drop target that ends in a drop, as the file manager makes it over
    // OLE: the effects the target offered on entering and at the drop.
    static Effects DragAndDrop(IDataObject& data) {
        IDropTarget* target = Favourites().DropTargetOf();
        EXPECT_NE(target, nullptr);
        if (target == nullptr) {
            return {DROPEFFECT_NONE, DROPEFFECT_NONE};
        }
        const DWORD offered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        Effects effects{offered, offered};
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{10, 10}, &effects.entered), S_OK);
        DWORD over = offered;
        EXPECT_EQ(target->DragOver(MK_LBUTTON, POINTL{12, 12}, &over), S_OK);
        EXPECT_EQ(over, effects.entered);
        EXPECT_EQ(target->Drop(&data, 0, POINTL{12, 12}, &effects.dropped), S_OK);
        DoEvents();
        return effects;
    }

    static void WorkIn(const fs::path& folder) {
        fs::create_directories(folder);
        ASSERT_TRUE(::SetCurrentDirectoryW(folder.c_str()));
    }

    static bool Greyed(int id) {
        return (::GetMenuState(Main().mnuKontext(), static_cast<UINT>(id), MF_BYCOMMAND) &
                MF_GRAYED) != 0;
    }

    static std::string StoredFile() { return ReadAll(FavouritesFile()); }

    // A file outside the prefix's Z: drive, so on another drive than the test folders.
    static fs::path OtherDriveFile(std::wstring_view name) {
        wchar_t windows[MAX_PATH] = {};
        ::GetWindowsDirectoryW(windows, MAX_PATH);
        return MakeFile(fs::path(windows).root_path() / L"favourites-test" / fs::path(name), "x");
    }

    std::vector<std::wstring> MessageTexts() const {
        std::vector<std::wstring> texts;
        for (const Seen& seen : m_seen) {
            EXPECT_EQ(seen.title, Text(418));
            texts.push_back(seen.text);
        }
        return texts;
    }

    std::vector<Seen> m_seen;
    std::wstring m_previousFolder;
};

TEST_F(FavouritesTest, IsASizableTopmostWindowWithItsMenuStatusBarAndTexts) {
    const HWND window = Favourites().Hwnd();
    RECT outer{};
    ASSERT_TRUE(::GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left, 525);
    EXPECT_EQ(outer.bottom - outer.top, 339);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_NE(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_MINIMIZEBOX, 0);
    EXPECT_NE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_FALSE(::IsWindowVisible(window));

    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_EQ(std::wstring(caption), Text(500));
    const HMENU bar = Favourites().MenuBar();
    ASSERT_EQ(::GetMenu(window), bar);
    wchar_t text[64] = {};
    ::GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), Text(502));
    ::GetMenuStringW(bar, kMnuPath, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), Text(504));
    EXPECT_EQ(::GetMenuState(bar, kMnuPath, MF_BYCOMMAND) & MF_CHECKED, 0u);
    const HMENU context = Favourites().mnuKontext();
    ::GetMenuStringW(context, kMnuDelete, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), Text(506));
    EXPECT_EQ(::GetMenuDefaultItem(context, FALSE, 0), static_cast<UINT>(kMnuDelete));

    EXPECT_EQ(Favourites().ucSBFav().PanelText(1), L" " + Text(518));
    EXPECT_NE(Favourites().FavIcon(0), nullptr);
    EXPECT_NE(Favourites().FavIcon(1), nullptr);
    EXPECT_NE(Favourites().FavIcon(0), Favourites().FavIcon(1));

    const HWND list = Favourites().lstFavoriten().Hwnd();
    const LONG listStyle = ::GetWindowLongW(list, GWL_STYLE);
    EXPECT_NE(listStyle & LBS_SORT, 0);
    EXPECT_NE(listStyle & LBS_EXTENDEDSEL, 0);
    EXPECT_NE(::GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(::RegisterDragDrop(list, Favourites().DropTargetOf()), DRAGDROP_E_ALREADYREGISTERED);

    // The list fills the client area above the 24-pixel status bar, also after a resize, and
    // never gets a negative height.
    for (const auto& [width, height] :
         {std::pair{600, 400}, std::pair{300, 200}, std::pair{200, 60}}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(::SetWindowPos(window, nullptr, 0, 0, width, height,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT client{};
        RECT shown{};
        ::GetClientRect(window, &client);
        ::GetWindowRect(list, &shown);
        EXPECT_EQ(shown.right - shown.left, client.right);
        EXPECT_EQ(shown.bottom - shown.top, std::max(0L, client.bottom - 24L));
    }
}

TEST_F(FavouritesTest, LoadsTheFileSortedAndUnloadWritesItOrDeletesItWhenEmpty) {
    const std::string unsorted = "C:\\b\\x, y.txt\r\nC:\\a\\one.doc\r\nrel\\two.txt\r\n";
    MakeFile(FavouritesFile(), unsorted);
    EXPECT_EQ(Listed(),
              (std::vector<std::wstring>{L"C:\\a\\one.doc", L"C:\\b\\x, y.txt", L"rel\\two.txt"}));
    // A list as it was read is not written again: another instance may have saved its own since.
    Favourites().Unload();
    EXPECT_EQ(StoredFile(), unsorted);
    // A change writes the whole list, in the list's order.
    Favourites().AddEntry(L"C:\\c.txt");
    Favourites().Unload();
    EXPECT_EQ(StoredFile(), "C:\\a\\one.doc\r\nC:\\b\\x, y.txt\r\nC:\\c.txt\r\nrel\\two.txt\r\n");

    // The drop zone asks for the list at its load: with entries the two runs start enabled.
    Main().Unload();
    MSG quit{};
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    Main().SetTexts();
    EXPECT_FALSE(Greyed(kMnuFavoritenEnc));
    EXPECT_FALSE(Greyed(kMnuFavoritenDec));

    // Deleting every entry disables both and the unload removes the file.
    DoEvents();
    ::SendMessageW(Favourites().lstFavoriten().Hwnd(), LB_SETSEL, TRUE, -1);
    Favourites().ListboxDelSel();
    EXPECT_EQ(Favourites().Count(), 0);
    EXPECT_TRUE(Greyed(kMnuFavoritenEnc));
    EXPECT_TRUE(Greyed(kMnuFavoritenDec));
    EXPECT_TRUE(fs::exists(FavouritesFile())) << "the file is written only at the unload";
    ::SendMessageW(Favourites().Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(Favourites().IsLoaded());
    EXPECT_FALSE(fs::exists(FavouritesFile()));

    // A missing file is an empty list, and with it the drop zone's runs start greyed.
    EXPECT_EQ(Favourites().Count(), 0);
    EXPECT_TRUE(m_seen.empty());
}

// An instance that did not change the list leaves the file to the others: the drop zone of a
// context-menu run loads the list at its start and unloads it at its end, while the main instance
// saves its own changes meanwhile.
TEST_F(FavouritesTest, AnInstanceThatChangedNothingNeverOverwritesTheFile) {
    MakeFile(FavouritesFile(), "C:\\first.txt\r\n");
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"C:\\first.txt"}));
    // Another instance saves meanwhile.
    MakeFile(FavouritesFile(), "C:\\first.txt\r\nC:\\second.txt\r\n");
    Main().Unload();
    MSG quit{};
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    Favourites().Unload();
    EXPECT_EQ(StoredFile(), "C:\\first.txt\r\nC:\\second.txt\r\n");
    EXPECT_TRUE(m_seen.empty());
}

// A save that fails says so and leaves the file as it was: here the user made it read-only.
TEST_F(FavouritesTest, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
    const std::string before = "C:\\first.txt\r\nC:\\second.txt\r\n";
    MakeFile(FavouritesFile(), before);
    ASSERT_TRUE(::SetFileAttributesW(FavouritesFile().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Listed().size(), 2U);
    Favourites().AddEntry(L"C:\\third.txt");
    Favourites().Unload();
    ::SetFileAttributesW(FavouritesFile().c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(StoredFile(), before);
    ASSERT_EQ(m_seen.size(), 1U);
    EXPECT_EQ(m_seen[0].text, FavouritesNotSavedText(FileErrorText(ERROR_ACCESS_DENIED)));
    EXPECT_NE(m_seen[0].text.find(L"The favourites could not be saved"), std::wstring::npos);
    EXPECT_NE(m_seen[0].text.find(L"Die Favoriten konnten nicht gespeichert werden"),
              std::wstring::npos);
    EXPECT_TRUE(TemporariesBeside(FavouritesFile()).empty());
}

TEST_F(FavouritesTest, DuplicatesEndTheDropAndAFileAndItsContainerAreOneFavourite) {
    const fs::path folder = FreshFolder(L"fav-duplicates");
    const fs::path report = MakeFile(folder / L"report.doc", "r");
    const fs::path container = MakeFile(folder / L"report.doc.zyr", "c");
    const fs::path a = MakeFile(folder / L"a.txt", "a");
    const fs::path b = MakeFile(folder / L"b.txt", "b");
    const fs::path c = MakeFile(folder / L"c.txt", "c");

    struct Case {
        std::vector<std::wstring> listed;
        std::vector<std::wstring> dropped;
        std::vector<std::wstring> after;
        std::size_t messages;
    };
    const std::vector<Case> cases = {
        {{Wide(container)}, {Wide(report)}, {Wide(container)}, 1},
        {{Wide(report)}, {Wide(container)}, {Wide(report)}, 1},
        // The second of three is listed: the first is added, the third is not reached.
        {{Wide(b)}, {Wide(a), Wide(b), Wide(c)}, {Wide(a), Wide(b)}, 1},
        // The list compares ignoring case.
        {{Wide(a)}, {Wide(folder / L"A.TXT")}, {Wide(a)}, 1},
        {{}, {Wide(a), Wide(c)}, {Wide(a), Wide(c)}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.dropped));
        Favourites().lstFavoriten().Clear();
        for (const std::wstring& entry : test.listed) {
            Favourites().AddEntry(entry);
        }
        m_seen.clear();
        Drop(test.dropped);
        EXPECT_EQ(Listed(), test.after);
        ASSERT_EQ(m_seen.size(), test.messages);
        if (test.messages > 0) {
            EXPECT_EQ(MessageTexts().front(), Text(510));
        }
        EXPECT_FALSE(Greyed(kMnuFavoritenEnc));
    }
}

// The file manager drops over OLE: the same rules as a WM_DROPFILES drop, a copy offered only for
// data that holds a file list, and every reference to the data given back.
TEST_F(FavouritesTest, AnOleDropFollowsTheDropRulesAndDataWithoutAFileListIsRefused) {
    const fs::path folder = FreshFolder(L"fav-ole");
    const fs::path a = MakeFile(folder / L"a.txt", "a");
    const fs::path b = MakeFile(folder / L"b.txt", "b");
    const fs::path c = MakeFile(folder / L"c.txt", "c");
    Favourites().AddEntry(Wide(b));
    Main().EnableFavouriteRuns(false);
    {
        // The second of three is listed: the first is added, the third is not reached.
        DropDataObject data({Wide(c), Wide(b), Wide(a)});
        const Effects effects = DragAndDrop(data);
        EXPECT_EQ(effects.entered, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(effects.dropped, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(Listed(), (std::vector<std::wstring>{Wide(b), Wide(c)}));
        EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(510)});
        EXPECT_FALSE(Greyed(kMnuFavoritenEnc));
        EXPECT_FALSE(Greyed(kMnuFavoritenDec));
        EXPECT_EQ(data.References(), 0u);
    }
    m_seen.clear();
    {
        DropDataObject unreadable({Wide(a)}, true);
        const Effects effects = DragAndDrop(unreadable);
        EXPECT_EQ(effects.entered, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(effects.dropped, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(Listed(), (std::vector<std::wstring>{Wide(b), Wide(c)}));
        EXPECT_TRUE(m_seen.empty());
        EXPECT_EQ(unreadable.References(), 0u);
    }
}

TEST_F(FavouritesTest, AFolderAddsEveryFileBelowItSkippingFavouritesAndNeverItself) {
    const fs::path folder = FreshFolder(L"fav-folder");
    const fs::path one = MakeFile(folder / L"tree" / L"one.txt", "1");
    const fs::path two = MakeFile(folder / L"tree" / L"sub" / L"two.txt", "2");
    const fs::path three = MakeFile(folder / L"tree" / L"three.txt", "3");
    fs::create_directories(folder / L"empty" / L"inner");

    Favourites().AddEntry(Wide(three));
    Drop({Wide(folder / L"tree")});
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{Wide(one), Wide(two), Wide(three)}));
    // The listed file is skipped with its message, and the walk goes on.
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(510)});

    // Every file is a favourite by now: one message each, nothing added.
    m_seen.clear();
    Drop({Wide(folder / L"tree")});
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>(3, Text(510)));
    EXPECT_EQ(Favourites().Count(), 3);

    // A folder holding only empty folders says so.
    m_seen.clear();
    Drop({Wide(folder / L"empty")});
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(516)});
    EXPECT_EQ(Favourites().Count(), 3);
}

TEST_F(FavouritesTest, RelativeModeStoresPathsAgainstTheWorkingFolder) {
    const fs::path root = FreshFolder(L"fav-relative");
    const fs::path tool = root / L"Prog" / L"Tool";
    const fs::path inside = MakeFile(tool / L"a.txt", "a");
    const fs::path below = MakeFile(tool / L"Sub" / L"a.txt", "a");
    const fs::path beside = MakeFile(root / L"Data" / L"a.txt", "a");
    const fs::path other = OtherDriveFile(L"a.txt");
    WorkIn(tool);
    WriteSetting(L"Pfad", L"1");
    Favourites().Load();
    EXPECT_EQ(State().favouritesPathMode, L"1");
    EXPECT_NE(::GetMenuState(Favourites().MenuBar(), kMnuPath, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(Favourites().ucSBFav().PanelText(1), L" " + Text(520));

    Drop({Wide(inside), Wide(below), Wide(beside)});
    EXPECT_EQ(Listed(),
              (std::vector<std::wstring>{L"..\\..\\Data\\a.txt", L"a.txt", L"Sub\\a.txt"}));
    EXPECT_TRUE(m_seen.empty());

    // The same file by its full path is found by its relative form.
    Drop({Wide(inside)});
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(510)});

    // A file on another drive has no relative form: the drop ends there, earlier entries stay.
    m_seen.clear();
    const fs::path last = MakeFile(tool / L"z.txt", "z");
    Drop({Wide(last), Wide(other), Wide(tool / L"never.txt")});
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(508)});
    EXPECT_EQ(Favourites().Count(), 4);
    EXPECT_TRUE(Favourites().Holds(L"z.txt"));

    // The folder that holds the working folder cannot be made relative either: its files, all
    // favourites already, are skipped, then the folder itself ends the drop.
    m_seen.clear();
    Drop({Wide(root / L"Prog")});
    ASSERT_EQ(m_seen.size(), 4u);
    EXPECT_EQ(m_seen[0].text, Text(510));
    EXPECT_NE(m_seen[3].text.find(L"working folder"), std::wstring::npos);
    EXPECT_EQ(Favourites().Count(), 4);

    Favourites().Unload();
    EXPECT_EQ(StoredFile(), "..\\..\\Data\\a.txt\r\na.txt\r\nSub\\a.txt\r\nz.txt\r\n");
}

TEST_F(FavouritesTest, SwitchingThePathModeConvertsAllEntriesOrNone) {
    const fs::path root = FreshFolder(L"fav-switch");
    const fs::path tool = root / L"Prog" / L"Tool";
    const fs::path a = MakeFile(tool / L"a.txt", "a");
    const fs::path d = MakeFile(root / L"Data" / L"d.txt", "d");
    WorkIn(tool);
    Favourites().AddEntry(Wide(a));
    Favourites().AddEntry(Wide(d));

    ::SendMessageW(Favourites().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuPath, 0), 0);
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"..\\..\\Data\\d.txt", L"a.txt"}));
    EXPECT_EQ(ReadSetting(L"Pfad"), L"1");
    EXPECT_EQ(State().favouritesPathMode, L"1");
    EXPECT_NE(::GetMenuState(Favourites().MenuBar(), kMnuPath, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(Favourites().ucSBFav().PanelText(1), L" " + Text(520));

    // A click on the status bar switches back; the list keeps itself sorted.
    Favourites().ucSBFav().onClick();
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{Wide(d), Wide(a)}));
    EXPECT_EQ(ReadSetting(L"Pfad"), L"0");
    EXPECT_EQ(::GetMenuState(Favourites().MenuBar(), kMnuPath, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(Favourites().ucSBFav().PanelText(1), L" " + Text(518));
    EXPECT_TRUE(m_seen.empty());

    // One entry on another drive: message 508, and neither the entries nor the mode change.
    const fs::path other = OtherDriveFile(L"far.txt");
    Favourites().AddEntry(Wide(other));
    const std::vector<std::wstring> before = Listed();
    Favourites().mnuPath_Click();
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(508)});
    EXPECT_EQ(Listed(), before);
    EXPECT_EQ(ReadSetting(L"Pfad"), L"0");
    EXPECT_EQ(State().favouritesPathMode, L"0");
    EXPECT_EQ(Favourites().ucSBFav().PanelText(1), L" " + Text(518));
}

TEST_F(FavouritesTest, TheDeleteKeyRemovesTheSelectionAndAWithoutShiftSelectsAll) {
    for (const wchar_t* entry : {L"C:\\a", L"C:\\b", L"C:\\c"}) {
        Favourites().AddEntry(entry);
    }
    DoEvents();
    const HWND list = Favourites().lstFavoriten().Hwnd();
    const auto selected = [list] {
        return static_cast<int>(::SendMessageW(list, LB_GETSELCOUNT, 0, 0));
    };
    const auto pressA = [list](std::initializer_list<int> held) {
        ::SendMessageW(list, LB_SETSEL, FALSE, -1);
        HoldKeys(held);
        ::SendMessageW(list, WM_KEYDOWN, 'A', 0);
        HoldKeys({});
    };
    struct Case {
        std::initializer_list<int> held;
        int selected;
    };
    const Case cases[] = {
        {{}, 3}, {{VK_CONTROL}, 3}, {{VK_MENU}, 3}, {{VK_SHIFT}, 0}, {{VK_CONTROL, VK_SHIFT}, 0},
    };
    for (const Case& c : cases) {
        pressA(c.held);
        EXPECT_EQ(selected(), c.selected);
    }

    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, 0);
    ::SendMessageW(list, LB_SETSEL, TRUE, 2);
    ::SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Listed(), std::vector<std::wstring>{L"C:\\b"});
    EXPECT_FALSE(Greyed(kMnuFavoritenEnc)) << "one entry is left";
}

// Entries read as "C:\\fav\\NNNNN.txt", written in the file's order from the last to the first, so
// the list must sort them.
std::string ManyEntries(int count) {
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        char line[32];
        std::snprintf(line, sizeof line, "C:\\fav\\%05d.txt\r\n", i);
        text += line;
    }
    return text;
}

// The list takes many entries a slice at a time; a window closed before the last slice still
// writes every entry, in the list's order.
TEST_F(FavouritesTest, ClosedBeforeTheListHasTakenEveryEntryTheFileKeepsThemAll) {
    constexpr int kCount = 3000;
    MakeFile(FavouritesFile(), ManyEntries(kCount));
    Favourites().Load();
    Favourites().AddEntry(L"C:\\fav\\added.txt");
    const int shown =
        static_cast<int>(::SendMessageW(Favourites().lstFavoriten().Hwnd(), LB_GETCOUNT, 0, 0));
    EXPECT_LT(shown, kCount) << "the entries go in on later turns of the message loop";
    EXPECT_EQ(Favourites().Count(), kCount + 1);
    EXPECT_TRUE(Favourites().Holds(L"c:\\FAV\\02999.txt"));
    Favourites().Unload();

    std::string expected;
    for (int i = 0; i < kCount; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "C:\\fav\\%05d.txt\r\n", i);
        expected += line;
    }
    expected += "C:\\fav\\added.txt\r\n";
    EXPECT_EQ(StoredFile(), expected);
}

// Keys pressed through the input queue while the list fills: the window answers all along, and
// once filled, Ctrl+A and Delete empty it.
TEST_F(FavouritesTest, WhileTheListFillsTheWindowAnswersAndItsKeysWork) {
    constexpr int kCount = 3000;
    MakeFile(FavouritesFile(), ManyEntries(kCount));
    const auto key = [](WORD virtualKey, bool down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        EXPECT_EQ(::SendInput(1, &input, sizeof(input)), 1U);
    };
    const HWND list = Favourites().lstFavoriten().Hwnd();
    {
        AnswerProbe probe(Favourites().Hwnd());
        Favourites().Show();
        ::SetForegroundWindow(Favourites().Hwnd());
        ::SetFocus(list);
        DoEvents();
        probe.Stop();
        EXPECT_GT(probe.Answers(), 0);
        EXPECT_FALSE(probe.Unanswered());
        EXPECT_LT(probe.Longest(), std::chrono::seconds(5)) << "the window stopped answering";
    }
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), kCount);
    ASSERT_EQ(::GetFocus(), list);
    key(VK_CONTROL, true);
    key('A', true);
    key('A', false);
    key(VK_CONTROL, false);
    DoEvents();
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), kCount);
    key(VK_DELETE, true);
    key(VK_DELETE, false);
    DoEvents();
    EXPECT_EQ(Favourites().Count(), 0);
    EXPECT_TRUE(Greyed(kMnuFavoritenEnc));
}

// Looks at the screen while a context menu is open (its own message loop runs the timer), then
// closes it.
struct MenuProbe {
    static inline bool opened = false;
    static inline HWND foreground = nullptr;

    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        opened = true;
        foreground = ::GetForegroundWindow();
        ::EndMenu();
    }
};

TEST_F(FavouritesTest, TheRightButtonOpensTheContextMenuWithTheWindowInFront) {
    Favourites().Show();
    MenuProbe::opened = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, &MenuProbe::Look);
    ::SendMessageW(Favourites().lstFavoriten().Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON,
                   MAKELPARAM(5, 5));
    if (!MenuProbe::opened) {
        ::KillTimer(nullptr, timer);
    }
    EXPECT_TRUE(MenuProbe::opened);
    EXPECT_EQ(MenuProbe::foreground, Favourites().Hwnd());
}

TEST_F(FavouritesTest, ShownItIsCentredOverTheDropZone) {
    RECT zone{};
    ASSERT_TRUE(::GetWindowRect(Main().Hwnd(), &zone));
    Favourites().Show();
    RECT shown{};
    ASSERT_TRUE(::GetWindowRect(Favourites().Hwnd(), &shown));
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Centred over the zone, then kept inside the work area.
    const long wantLeft = std::clamp((zone.left + zone.right) / 2 - (shown.right - shown.left) / 2,
                                     work.left, work.right - (shown.right - shown.left));
    const long wantTop = std::clamp((zone.top + zone.bottom) / 2 - (shown.bottom - shown.top) / 2,
                                    work.top, work.bottom - (shown.bottom - shown.top));
    EXPECT_LE(std::abs(shown.left - wantLeft), 1);
    EXPECT_LE(std::abs(shown.top - wantTop), 1);
}

TEST_F(FavouritesTest, AnEntryTheAnsiCodePageCannotHoldIsRefusedNotStoredMangled) {
    const fs::path folder = FreshFolder(L"fav-ansi");
    const fs::path plain = MakeFile(folder / L"plain.txt", "p");
    const fs::path foreign = MakeFile(folder / L"\u0444\u0430\u0439\u043b.txt", "f");
    Drop({Wide(plain), Wide(foreign)});
    EXPECT_EQ(Listed(), std::vector<std::wstring>{Wide(plain)});
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_NE(m_seen[0].text.find(L"cannot store"), std::wstring::npos);
    Favourites().Unload();
    EXPECT_EQ(StoredFile(), Line(plain));
}

// The runs' side: the favourites file on disk, real files beside it.
class FavouritesRunsTest : public FavouritesTest {
  protected:
    static std::vector<std::wstring> Encryption() {
        return ProgramRuns().lstDateienEnc().Entries();
    }
    static std::vector<std::wstring> Decryption() {
        return ProgramRuns().lstDateienDec().Entries();
    }
    static void Store(const std::vector<fs::path>& entries) {
        std::string text;
        for (const fs::path& entry : entries) {
            text += Line(entry);
        }
        MakeFile(FavouritesFile(), text);
    }
    static void Reset() {
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmKeyDirect>().Unload();
        ProgramRuns().lstDateienEnc().Clear();
        ProgramRuns().lstDateienDec().Clear();
        State().runMode = RunMode::Interactive;
        Main().Show();
    }
};

TEST_F(FavouritesRunsTest, EachRunGathersTheFilesItsRulesName) {
    const fs::path d = FreshFolder(L"fav-gather");
    const fs::path report = MakeFile(d / L"report.doc", "r");
    const fs::path photoBox = MakeFile(d / L"photo.jpg.zyr", "p");
    const fs::path manifest = MakeFile(d / L"app.exe.manifest", "m");
    MakeFile(d / L"app.exe", "e");
    const fs::path data = MakeFile(d / L"data", "d");
    MakeFile(d / L"data.txt", "t");
    const fs::path both = MakeFile(d / L"both.doc", "b");
    const fs::path bothBox = MakeFile(d / L"both.doc.zyr", "B");
    // The delete option "1": outputs beside their sources are no refusal here.
    WriteSetting(L"Delete", L"1");

    struct Case {
        std::vector<fs::path> entries;
        std::vector<std::wstring> encrypt;
        std::vector<std::wstring> decrypt;
    };
    const std::vector<Case> cases = {
        {{report, d / L"photo.jpg"}, {Wide(report)}, {Wide(photoBox)}},
        {{d / L"report.doc.zyr"}, {Wide(report)}, {}},
        {{manifest}, {Wide(manifest)}, {}},
        {{d / L"data.txt"}, {Wide(data)}, {}},
        {{bothBox}, {Wide(both)}, {Wide(bothBox)}},
        {{both}, {Wide(both)}, {Wide(bothBox)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(Wide(c.entries.front())));
        Store(c.entries);
        Reset();
        m_seen.clear();
        mnuFavoritenEnc_Click();
        EXPECT_EQ(Encryption(), c.encrypt);
        EXPECT_EQ(Forms().Get<frmKey>().Visible(), !c.encrypt.empty());
        Reset();
        mnuFavoritenDec_Click();
        EXPECT_EQ(Decryption(), c.decrypt);
        EXPECT_EQ(Forms().Get<frmKeyDirect>().Visible(), !c.decrypt.empty());
        // Nothing to do is said with 514 or 512: the marker is off.
        std::vector<std::wstring> said;
        if (c.encrypt.empty()) {
            said.push_back(Text(514));
        }
        if (c.decrypt.empty()) {
            said.push_back(Text(512));
        }
        EXPECT_EQ(MessageTexts(), said);
    }
}

TEST_F(FavouritesRunsTest, AFavouriteBesideAFolderOfItsShortNameIsQueuedItselfAndLaterDropsAreNot) {
    const fs::path d = FreshFolder(L"fav-folder-entry");
    const fs::path notes = MakeFile(d / L"notes.txt", "n");
    MakeFile(d / L"notes" / L"inside.txt", "i");
    Store({notes});
    mnuFavoritenEnc_Click();
    // The folder "notes" is not walked: the favourite itself is queued.
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(notes)});
    Reset();

    // A folder dropped later on the drop zone queues its own files only.
    const fs::path other = MakeFile(d / L"other" / L"x.txt", "x");
    const std::vector<std::wstring> dropped = {Wide(d / L"other")};
    Main().links.dropItems(dropped);
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(other)});
}

TEST_F(FavouritesRunsTest, ARefusalWhileGatheringDiscardsEverythingGathered) {
    const fs::path d = FreshFolder(L"fav-refused");
    const fs::path first = MakeFile(d / L"first.txt", "1");
    const fs::path empty = MakeFile(d / L"empty.txt", "");
    const fs::path last = MakeFile(d / L"last.txt", "3");
    Store({first, empty, last});
    // A refusal left over from an earlier drop does not count against this run.
    Main().SetFailureFlag(true);
    Store({first, last});
    mnuFavoritenEnc_Click();
    EXPECT_EQ(Encryption(), (std::vector<std::wstring>{Wide(first), Wide(last)}));
    Reset();

    Store({first, empty, last});
    m_seen.clear();
    mnuFavoritenEnc_Click();
    EXPECT_TRUE(Encryption().empty());
    EXPECT_FALSE(Forms().Get<frmKey>().Visible());
    EXPECT_FALSE(Main().FailureFlag());
    // Only the classification's own message.
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Wide(empty) + L"\r\n\r\n" + Text(608)});
}

TEST_F(FavouritesRunsTest, RelativeEntriesAreFoundAgainstTheWorkingFolder) {
    const fs::path d = FreshFolder(L"fav-relative-run");
    MakeFile(d / L"here" / L"Sub" / L"a.txt", "a");
    MakeFile(FavouritesFile(), "Sub\\a.txt\r\n");
    WorkIn(d / L"here");
    mnuFavoritenEnc_Click();
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{L"Sub\\a.txt"});
    Reset();
    WorkIn(d);
    m_seen.clear();
    mnuFavoritenEnc_Click();
    EXPECT_TRUE(Encryption().empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(514)});
}

TEST_F(FavouritesRunsTest, TheMenuSetsTheRunModeByTheZoneAndWritesTheShownListFirst) {
    const fs::path d = FreshFolder(L"fav-menu");
    const fs::path file = MakeFile(d / L"file.txt", "f");
    Favourites().AddEntry(Wide(file));
    Favourites().Show();
    ASSERT_FALSE(fs::exists(FavouritesFile()));
    WriteSetting(L"Delete", L"1");

    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuFavoritenEnc, 0), 0);
    EXPECT_FALSE(Favourites().IsLoaded());
    EXPECT_EQ(StoredFile(), Line(file));
    EXPECT_EQ(State().runMode, RunMode::Interactive);
    EXPECT_EQ(State().deleteOption, StoredFlag::On);
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(file)});
    EXPECT_FALSE(Main().Visible());
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
    Reset();

    // From the tray while the zone is hidden: run mode 2.
    Main().Hide();
    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuFavoritenEnc, 0), 0);
    EXPECT_EQ(State().runMode, RunMode::FavouritesFromMenu);
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(file)});

    // mnuFavoriten shows the window; mnuSettings closes it, writing its list, before the settings
    // window opens.
    Reset();
    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuFavoriten, 0), 0);
    EXPECT_TRUE(Favourites().Visible());
    EXPECT_EQ(Favourites().Count(), 1);
    Favourites().AddEntry(L"C:\\second.txt");
    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuSettings, 0), 0);
    EXPECT_FALSE(Favourites().IsLoaded());
    EXPECT_TRUE(Forms().Get<frmSettings>().Visible());
    EXPECT_EQ(StoredFile(), "C:\\second.txt\r\n" + Line(file));
    Forms().Get<frmSettings>().Unload();
}

TEST_F(FavouritesRunsTest, NothingGatheredIsSilentOnlyWhereTheAutostartMarkerSaysSo) {
    FreshFolder(L"fav-nothing");
    struct Case {
        bool marker;
        RunMode mode;
        bool encrypt;
        std::vector<std::wstring> said;
        bool mainLoaded;
    };
    const std::vector<Case> cases = {
        {false, RunMode::Interactive, true, {Text(514)}, true},
        {false, RunMode::FavouritesOnExit, true, {Text(514)}, true},
        {true, RunMode::Interactive, true, {Text(514)}, true},
        // The exit run with nothing to encrypt ends the program at once.
        {true, RunMode::FavouritesOnExit, true, {}, false},
        {false, RunMode::FavouritesAtStart, false, {Text(512)}, true},
        // Any decryption with the marker finds nothing silently and shows the zone.
        {true, RunMode::FavouritesAtStart, false, {}, true},
        {true, RunMode::Interactive, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.marker << " " << static_cast<int>(c.mode) << " " << c.encrypt);
        m_seen.clear();
        State().autostartMarker = c.marker;
        State().runMode = c.mode;
        Main().Hide();
        if (c.encrypt) {
            FavoritenEnc();
        } else {
            FavoritenDec();
        }
        EXPECT_EQ(MessageTexts(), c.said);
        EXPECT_EQ(Main().IsLoaded(), c.mainLoaded);
        if (!c.mainLoaded) {
            MSG quit{};
            EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            Main().SetTexts();
        } else if (!c.encrypt && c.marker) {
            EXPECT_TRUE(Main().Visible()) << "shown as \"Minimiert\" = \"0\" says";
        }
    }
}

TEST_F(FavouritesRunsTest, TheStartUpRunShowsTheZoneAndEndsRunModeFourOnceItIsOver) {
    const fs::path d = FreshFolder(L"fav-start");
    const fs::path photo = MakeFile(d / L"photo.jpg.zyr", "sealed");
    State().autostartMarker = true;

    // A container to decrypt: the dialog opens over the hidden zone.
    Store({d / L"photo.jpg"});
    Main().Hide();
    StartWithFavourites();
    EXPECT_EQ(Decryption(), std::vector<std::wstring>{Wide(photo)});
    EXPECT_TRUE(Forms().Get<frmKeyDirect>().Visible());
    EXPECT_FALSE(Main().Visible());
    EXPECT_EQ(State().runMode, RunMode::FavouritesAtStart);
    // Closing it shows the zone, and a later drop's run is an interactive one.
    Forms().Get<frmKeyDirect>().Unload();
    EXPECT_TRUE(Main().Visible());
    EXPECT_EQ(State().runMode, RunMode::Interactive);

    // A refusal while gathering: its message, and the zone appears all the same.
    const fs::path report = MakeFile(d / L"report.doc", "r");
    MakeFile(d / L"report.doc.zyr", "c");
    Store({d / L"report.doc.zyr"});
    Reset();
    Main().Hide();
    m_seen.clear();
    StartWithFavourites();
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{Text(110) + L"\r\n\r\n" + Wide(report) +
                                                        L"\r\n\r\n" + Text(112)});
    EXPECT_TRUE(Decryption().empty());
    EXPECT_FALSE(Forms().Get<frmKeyDirect>().Visible());
    EXPECT_TRUE(Main().Visible());
    EXPECT_EQ(State().runMode, RunMode::Interactive);
    State().autostartMarker = false;
}

TEST_F(FavouritesRunsTest, DuringARunNeitherADropNorAFavouritesRunStarts) {
    const fs::path d = FreshFolder(L"fav-during-run");
    const fs::path big = MakeFile(d / L"big.bin", std::string(4 << 20, 'b'));
    const fs::path dropped = MakeFile(d / L"dropped.txt", "x");
    const fs::path favourite = MakeFile(d / L"favourite.txt", "f");
    Store({favourite});
    bool checked = false;
    ProgramRuns().onProgress = [&](std::int32_t) {
        if (checked) {
            return;
        }
        checked = true;
        ASSERT_TRUE(ProgramRuns().Running());
        Drop({Wide(dropped)});
        EXPECT_EQ(Listed(), std::vector<std::wstring>{Wide(favourite)});
        ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuFavoritenEnc, 0), 0);
        ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuFavoritenDec, 0), 0);
        EXPECT_EQ(ProgramRuns().lstDateienEnc().Entries(), std::vector<std::wstring>{Wide(big)});
        EXPECT_FALSE(Forms().Get<frmKey>().Visible());
    };
    ProgramRuns().lstDateienEnc().AddItem(Wide(big));
    ProgramRuns().Encrypt(SecureText(L"Sommer7!Regen"));
    ProgramRuns().onProgress = {};
    EXPECT_TRUE(checked);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(fs::exists(Wide(big) + L".zyr"));
}

TEST_F(FavouritesRunsTest, DuringARunAnOleDropOnTheListIsRefusedAndTakenOnceItIsOver) {
    const fs::path d = FreshFolder(L"fav-ole-during-run");
    const fs::path big = MakeFile(d / L"big.bin", std::string(4 << 20, 'b'));
    const fs::path dropped = MakeFile(d / L"dropped.txt", "x");
    bool checked = false;
    ProgramRuns().onProgress = [&](std::int32_t) {
        if (checked) {
            return;
        }
        checked = true;
        ASSERT_TRUE(ProgramRuns().Running());
        DropDataObject data({Wide(dropped)});
        const Effects effects = DragAndDrop(data);
        EXPECT_EQ(effects.entered, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(effects.dropped, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(data.References(), 0u);
    };
    ProgramRuns().lstDateienEnc().AddItem(Wide(big));
    ProgramRuns().Encrypt(SecureText(L"Sommer7!Regen"));
    ProgramRuns().onProgress = {};
    EXPECT_TRUE(checked);
    EXPECT_TRUE(m_seen.empty());

    DropDataObject data({Wide(dropped)});
    EXPECT_EQ(DragAndDrop(data).dropped, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(Listed(), std::vector<std::wstring>{Wide(dropped)});
}

// An encryption between the start and Exit, from a drop, must not cost the favourites their
// encryption on Exit: they would stay open without a word.
TEST_F(FavouritesRunsTest, AnEncryptionOfOtherFilesKeepsTheExitEncryptionOfTheFavourites) {
    const fs::path d = FreshFolder(L"fav-other-run");
    const fs::path favourite = MakeFile(d / L"diary.txt", "dear diary");
    const fs::path other = MakeFile(d / L"other.txt", "other");
    Store({favourite});
    State().autostartMarker = true;
    State().runMode = RunMode::Interactive;
    ProgramRuns().lstDateienEnc().AddItem(Wide(other));
    frmKey& key = Forms().Get<frmKey>();
    key.Show();
    for (int field = 0; field < 2; ++field) {
        for (const wchar_t character : std::wstring_view(L"Sommer7!Regen")) {
            ::SendMessageW(key.txtKey(field).Hwnd(), WM_CHAR, character, 1);
        }
    }
    key.cmdKey_Click();
    ASSERT_TRUE(fs::exists(Wide(other) + L".zyr"));
    EXPECT_TRUE(State().autostartMarker);
    // The dialog closes on the next turn of the message loop, before the user can choose Exit.
    DoEvents();

    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuExit, 0), 0);
    EXPECT_EQ(State().runMode, RunMode::FavouritesOnExit);
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(favourite)});
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
    Reset();
    MSG quit{};
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "closing the exit run's dialog ends the program";
    State().autostartMarker = false;
}

TEST_F(FavouritesRunsTest, ExitWithTheMarkerUnloadsTheWindowsAndOpensTheEncryptionDialog) {
    const fs::path d = FreshFolder(L"fav-exit");
    const fs::path file = MakeFile(d / L"file.txt", "f");
    Favourites().AddEntry(Wide(file));
    Favourites().Show();
    Forms().Get<frmSettings>().Show();
    State().autostartMarker = true;
    ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuExit, 0), 0);
    EXPECT_EQ(State().runMode, RunMode::FavouritesOnExit);
    EXPECT_FALSE(Favourites().IsLoaded());
    EXPECT_FALSE(Forms().Get<frmSettings>().IsLoaded());
    EXPECT_TRUE(Main().IsLoaded());
    EXPECT_EQ(Encryption(), std::vector<std::wstring>{Wide(file)});
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
    EXPECT_TRUE(m_seen.empty());
    State().autostartMarker = false;
}

} // namespace
