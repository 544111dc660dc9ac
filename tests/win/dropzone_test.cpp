// The drop zone in process under Wine and Xvfb: its window, drops delivered to its OLE drop target
// and as WM_DROPFILES, the refusals with their messages, position, tray messages and context menu.
#include "core/crypto/clsTwofish.h"

#include "FileList.h"
#include "TestFolder.h"

#include "base/Form.h"
#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "base/Twips.h"
#include "core/crypto/PassPhrase.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modTray.h"
#include "program/ConnectWindows.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Leaves an empty line between the parts of a message, where a single line break would only start
// the next line.
constexpr const wchar_t* kBreak = L"\r\n\r\n";

// One message with the state of the window at that moment. The taskbar button is gone again after
// the message, so a test could not find out later whether it had been there.
struct Seen {
    std::wstring text;
    std::wstring title;
    bool hadTaskbarButton;
};

// The data a drag brings: a file list, or (empty names and no list) plain text only.
class TestData final : public IDataObject {
  public:
    // With fileList false each format query is refused, whatever paths were given.
    TestData(std::vector<std::wstring> paths, bool fileList)
        : m_paths(std::move(paths)), m_fileList(fileList) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // Only these two interfaces are answered. For the rest the result is set to null, as COM
        // requires of a failed query.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            // A pointer handed out through QueryInterface counts as a reference, which the
            // receiver gives back with Release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    // Lives on the test's stack: the count is kept only to see that every AddRef was matched.
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }

    // Asks QueryGetData first, so the two methods cannot disagree about what the object offers.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) {
            return DV_E_FORMATETC;
        }
        medium->tymed = TYMED_HGLOBAL;
        // A new block for each call. With pUnkForRelease null, the receiver owns the block and
        // frees it when it releases the medium.
        medium->hGlobal = MakeFileList(m_paths);
        medium->pUnkForRelease = nullptr;
        return medium->hGlobal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        // tymed is a set of bits in which a caller may offer several media, so it is tested with a
        // mask; the other two fields must match exactly.
        const bool match = m_fileList && format->cfFormat == CF_HDROP &&
                           (format->tymed & TYMED_HGLOBAL) != 0 &&
                           format->dwAspect == DVASPECT_CONTENT;
        return match ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // COM wants this pointer cleared even when the method is not implemented, so that the
        // caller does not use a stale one.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

    ULONG References() const { return m_references; }

  private:
    std::vector<std::wstring> m_paths;
    bool m_fileList;
    // Starts at 1 for the test's own hold on the object, so a target that has let go of all its
    // references brings it back to 1.
    ULONG m_references = 1;
};

std::wstring Wide(const fs::path& path) {
    return path.wstring();
}

bool HasExStyle(HWND window, LONG style) {
    // Compares with the whole mask, so a style made of several bits counts only when all of them
    // are set.
    return (::GetWindowLongW(window, GWL_EXSTYLE) & style) == style;
}

// The drop zone, the lists and the stored settings are shared by the tests. SetUp brings the zone
// back on screen with empty lists and no failure flag, because many tests leave it hidden with a
// dialog open.
class DropZone : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        // Written to the settings and not to State(), because each drop reads the option from
        // there and would overwrite the state.
        WriteSetting(L"Delete", L"0");
        SetMessageHandler([this](std::wstring_view text, std::wstring_view title, MessageIcon) {
            // The window style is read while the message is being shown, the only time at which
            // the taskbar button is expected.
            m_seen.push_back({std::wstring(text), std::wstring(title),
                              HasExStyle(Main().Hwnd(), WS_EX_APPWINDOW)});
        });
        ConnectWindows();
        Main().SetTexts();
        ProgramRuns().lstDateienDec().Clear();
        ProgramRuns().lstDateienEnc().Clear();
        Main().SetFailureFlag(false);
        Main().Show();
    }
    void TearDown() override {
        // The handler holds this fixture's address and is removed before anything else, so
        // unloading cannot call it.
        SetMessageHandler({});
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmKeyDirect>().Unload();
        DoEvents();
    }

    static frmMain& Main() { return Forms().Get<frmMain>(); }

    // A drag over the drop target that ends in a drop; the effect the target offered at the drop.
    static DWORD DropOver(TestData& data) {
        IDropTarget* target = Main().DropTargetOf();
        EXPECT_NE(target, nullptr);
        // The EXPECT above only records the failure. This function returns a value, so it cannot
        // use ASSERT and has to leave by itself before the null pointer is used.
        if (target == nullptr) {
            return DROPEFFECT_NONE;
        }
        // The effect goes in and out: the caller passes what the source allows and the target
        // replaces it by its choice. It is therefore filled again before each call.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{10, 10}, &effect), S_OK);
        const DWORD entered = effect;
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        EXPECT_EQ(target->DragOver(MK_LBUTTON, POINTL{12, 12}, &effect), S_OK);
        // The answer while moving must match the one on entering, or the cursor would change over
        // the same data.
        EXPECT_EQ(effect, entered);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        // The key state is 0 because releasing the mouse button is what makes the drop.
        EXPECT_EQ(target->Drop(&data, 0, POINTL{12, 12}, &effect), S_OK);
        // The drop is taken on the next turn of the message loop, once the dropping program is
        // let go.
        DoEvents();
        return effect;
    }

    static void DropFiles(const std::vector<std::wstring>& paths) {
        TestData data(paths, true);
        // All three effects were on offer, so this shows that the target picks copy, also when the
        // delete option is on.
        EXPECT_EQ(DropOver(data), static_cast<DWORD>(DROPEFFECT_COPY));
        // The event loop has already run in DropOver, so a reference kept for the postponed work
        // would show here too. The object lives on the stack and must not be used after this
        // function.
        EXPECT_EQ(data.References(), 1u);
    }

    static std::vector<std::wstring> Items(const RunList& list) { return list.Entries(); }

    // Builds the refusal for an output that already exists: entry 110, the path of that file and
    // entry 112, with empty lines between them.
    static std::wstring R3(const fs::path& existing) {
        return Text(110) + kBreak + Wide(existing) + kBreak + Text(112);
    }

    // Unloads the drop zone (which asks the program to end), stores a place and loads it again.
    static void ReloadWith(const wchar_t* left, const wchar_t* top) {
        // The order matters. Unloading writes the window's current place, so Left and Top are
        // stored only afterwards, or they would be overwritten; loading then reads them.
        Main().Unload();
        MSG quit{};
        // Takes the quit message out of the queue. Left there, it would be found by the next
        // message loop and end it.
        EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        WriteSetting(L"Left", left);
        WriteSetting(L"Top", top);
        Main().Load();
        Main().SetTexts();
    }

    std::vector<Seen> m_seen;
};

TEST_F(DropZone, IsAFiftyEightPixelTopmostToolWindowWithoutTitleOrTaskbarButton) {
    const HWND window = Main().Hwnd();
    RECT outer{};
    ASSERT_TRUE(::GetWindowRect(window, &outer));
    // 58 pixels outside and 56 inside: the border takes one pixel on each side.
    EXPECT_EQ(outer.right - outer.left, 58);
    EXPECT_EQ(outer.bottom - outer.top, 58);

    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_POPUP, WS_POPUP);
    EXPECT_EQ(style & WS_BORDER, WS_BORDER);
    // A title bar needs WS_BORDER and WS_DLGFRAME together. The border is present, so it is the
    // missing WS_DLGFRAME that proves there is no title.
    EXPECT_EQ(style & WS_DLGFRAME, 0);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(HasExStyle(window, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(HasExStyle(window, WS_EX_TOPMOST));
    EXPECT_FALSE(HasExStyle(window, WS_EX_APPWINDOW));
    // Owned by the hidden application window: no taskbar button of its own.
    EXPECT_EQ(::GetWindow(window, GW_OWNER), ApplicationWindow());
    EXPECT_TRUE(::IsWindowVisible(window));

    // The picture fills the client area and is the window that takes drops.
    const HWND picture = Main().DropZonePicture().Hwnd();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(::GetParent(picture), window);
    RECT client{};
    RECT face{};
    ASSERT_TRUE(::GetClientRect(window, &client));
    ASSERT_TRUE(::GetWindowRect(picture, &face));
    EXPECT_EQ(client.right, 56);
    EXPECT_EQ(face.right - face.left, client.right);
    EXPECT_EQ(face.bottom - face.top, client.bottom);
    EXPECT_TRUE(HasExStyle(picture, WS_EX_ACCEPTFILES));
    IDropTarget* other = Main().DropTargetOf();
    // A second registration fails with this code only if a target is already in place, so the call
    // proves the first registration without replacing it.
    EXPECT_EQ(::RegisterDragDrop(picture, other), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_NE(Main().imgIcon(), nullptr);
}

TEST_F(DropZone, AFileAndAContainerFillBothListsHideTheZoneAndOpenBothDialogs) {
    const fs::path folder = FreshFolder(L"mixed");
    const fs::path plain = MakeFile(folder / L"a.txt", "plain");
    // The file holds just a word and no real container, so it is the .zyr ending that puts it in
    // the decryption list.
    const fs::path container = MakeFile(folder / L"b.zyr", "sealed");

    DropFiles({Wide(plain), Wide(container)});

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(Items(ProgramRuns().lstDateienEnc()), std::vector<std::wstring>{Wide(plain)});
    EXPECT_EQ(Items(ProgramRuns().lstDateienDec()), std::vector<std::wstring>{Wide(container)});
    // An accepted drop hides the zone, and each list that has entries opens its own dialog; here
    // both do.
    EXPECT_FALSE(::IsWindowVisible(Main().Hwnd()));
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
    EXPECT_TRUE(Forms().Get<frmKeyDirect>().Visible());
    EXPECT_FALSE(Main().FailureFlag());
    // Holds the last item of the drop, not the first.
    EXPECT_EQ(State().currentItem, Wide(container));
}

TEST_F(DropZone, ADroppedFileGoesThroughTheKeyDialogIntoAContainerAndTheZoneReturns) {
    const fs::path folder = FreshFolder(L"through");
    const fs::path file = MakeFile(folder / L"note.txt", "dropped text");
    DropFiles({Wide(file)});
    frmKey& key = Forms().Get<frmKey>();
    ASSERT_TRUE(key.Visible());
    // Types the same pass phrase into both fields by sending the characters directly. Enter in the
    // repetition then confirms and starts the run.
    for (const HWND field : {key.txtKey(0).Hwnd(), key.txtKey(1).Hwnd()}) {
        for (const wchar_t character : std::wstring(L"Winter4$Sonne")) {
            ::SendMessageW(field, WM_CHAR, character, 1);
        }
    }
    ::SendMessageW(key.txtKey(1).Hwnd(), WM_CHAR, VK_RETURN, 1);
    DoEvents();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0);
    // The drop had hidden the zone, so being visible now is the work of the finished run.
    EXPECT_TRUE(::IsWindowVisible(Main().Hwnd()));
    EXPECT_EQ(ReadAll(file), "dropped text");
    clsTwofish cipher;
    std::string plain;
    // Opens the container with a separate cipher object, which shows that the typed key and the
    // dropped file both arrived unchanged.
    ASSERT_TRUE(cipher.ReadContainer(
        Wide(file) + L".zyr", PassPhrase::FromText(L"Winter4$Sonne"),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); }));
    EXPECT_EQ(plain, "dropped text");
}

TEST_F(DropZone, WmDropFilesTakesWideNamesWholeAndOpensOnlyTheEncryptionDialog) {
    const fs::path folder = FreshFolder(L"wide");
    // The name mixes several scripts, so a detour through an ANSI code page would damage it and
    // the comparison of the queued path would fail.
    const fs::path file = MakeFile(folder / L"\u00dcber \u65e5\u672c \u2603.txt", "snow");

    const HGLOBAL list = MakeFileList({Wide(file)});
    ASSERT_NE(list, nullptr);
    // The receiver releases the list (DragFinish).
    ::SendMessageW(Main().DropZonePicture().Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(list),
                   0);
    // As with the OLE drop, the check waits until the pending messages have been handled.
    DoEvents();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(Items(ProgramRuns().lstDateienEnc()), std::vector<std::wstring>{Wide(file)});
    EXPECT_EQ(ProgramRuns().lstDateienDec().Count(), 0);
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
    // IsLoaded is asked first, so Visible is only called on a form that is loaded.
    EXPECT_FALSE(Forms().Get<frmKeyDirect>().IsLoaded() && Forms().Get<frmKeyDirect>().Visible());
    EXPECT_FALSE(::IsWindowVisible(Main().Hwnd()));
}

TEST_F(DropZone, DataWithoutAFileListIsRefusedByTheTargetAndClassifiesNothing) {
    // No paths and no file list: the object refuses CF_HDROP, as a drag of plain text would.
    TestData text({}, false);
    // The target must answer with no effect from DragEnter on, so the source learns that nothing
    // was taken.
    EXPECT_EQ(DropOver(text), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0);
    EXPECT_EQ(ProgramRuns().lstDateienDec().Count(), 0);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(::IsWindowVisible(Main().Hwnd()));
    EXPECT_FALSE(Forms().Get<frmKey>().IsLoaded() && Forms().Get<frmKey>().Visible());
}

TEST_F(DropZone, WithTheDeleteOptionOffAnExistingOutputIsRefusedNamingIt) {
    const fs::path folder = FreshFolder(L"exists");
    const fs::path plain = MakeFile(folder / L"doc.txt", "plain");
    const fs::path container = MakeFile(folder / L"doc.txt.zyr", "sealed");
    struct Case {
        fs::path dropped;
        fs::path named;
    };
    // Both files exist, so each is the other's output: doc.txt would become doc.txt.zyr, and
    // doc.txt.zyr would become doc.txt. The message must name the file in the way, not the dropped
    // one.
    for (const Case& c : {Case{plain, container}, Case{container, plain}}) {
        SCOPED_TRACE(Wide(c.dropped));
        m_seen.clear();
        // The refusal in the first round sets the flag, so it is cleared to make the check below
        // count for the second round too.
        Main().SetFailureFlag(false);
        Main().Show();
        DropFiles({Wide(c.dropped)});
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].text, R3(c.named));
        EXPECT_EQ(m_seen[0].title, Text(418));
        // The message is shown while the window has a taskbar button, which goes again after.
        EXPECT_TRUE(m_seen[0].hadTaskbarButton);
        EXPECT_FALSE(HasExStyle(Main().Hwnd(), WS_EX_APPWINDOW));
        EXPECT_TRUE(Main().FailureFlag());
        EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0);
        EXPECT_EQ(ProgramRuns().lstDateienDec().Count(), 0);
        EXPECT_TRUE(::IsWindowVisible(Main().Hwnd()));
    }
}

TEST_F(DropZone, TheDeleteOptionIsReadAtEveryDropAndSetsTheDialogsHint) {
    const fs::path folder = FreshFolder(L"delete");
    const fs::path plain = MakeFile(folder / L"doc.txt", "plain");
    MakeFile(folder / L"doc.txt.zyr", "sealed");
    struct Case {
        // The text as stored, the value it is read as, the entry of the hint and whether a drop
        // with an existing output is refused.
        const wchar_t* stored;
        StoredFlag option;
        int hint;
        bool refused;
    };
    const Case cases[] = {
        {L"1", StoredFlag::On, 120, false}, // an existing output is replaced by the run
        {L"", StoredFlag::Off, 122, true},  // absent means off
        {L"0", StoredFlag::Off, 122, true},
        // Hand-edited: no longer "0", so the output is replaced and the hint says so.
        {L"yes", StoredFlag::Other, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        m_seen.clear();
        // An accepted row leaves its file queued and would spoil the count of the next one.
        ProgramRuns().lstDateienEnc().Clear();
        WriteSetting(L"Delete", c.stored);
        // Nothing is reloaded between writing the setting and the drop, so the new value can only
        // come from reading it at the drop.
        DropFiles({Wide(plain)});
        EXPECT_EQ(State().deleteOption, c.option);
        // The output doc.txt.zyr exists in all rows, so the option alone decides between one
        // message with an empty list and no message with one queued file.
        EXPECT_EQ(m_seen.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), c.refused ? 0 : 1);
        wchar_t hint[256] = {};
        ::GetWindowTextW(Forms().Get<frmKey>().DeleteHintLabel(), hint, 256);
        EXPECT_EQ(std::wstring(hint), Text(c.hint));
        ::GetWindowTextW(Forms().Get<frmKeyDirect>().DeleteHintLabel(), hint, 256);
        // The drop holds only a plain file, which does not call for the decryption dialog, but its
        // hint must still follow the option.
        EXPECT_EQ(std::wstring(hint), Text(c.hint));
    }
}

TEST_F(DropZone, ARefusedEmptyFileEmptiesTheListsAndLaterItemsAreStillQueued) {
    const fs::path folder = FreshFolder(L"empty");
    const fs::path first = MakeFile(folder / L"first.txt", "one");
    const fs::path empty = MakeFile(folder / L"second.txt", "");
    const fs::path third = MakeFile(folder / L"third.txt", "three");

    // The order matters. The first file is queued, the empty one then clears the lists, and the
    // third is queued after that, so only the third is left.
    DropFiles({Wide(first), Wide(empty), Wide(third)});

    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].text, Wide(empty) + kBreak + Text(608));
    EXPECT_EQ(m_seen[0].title, Text(418));
    EXPECT_EQ(Items(ProgramRuns().lstDateienEnc()), std::vector<std::wstring>{Wide(third)});
    // The flag stays set although a later item was accepted and the dialog opens for it.
    EXPECT_TRUE(Main().FailureFlag());
    EXPECT_TRUE(Forms().Get<frmKey>().Visible());
}

TEST_F(DropZone, ADroppedFolderAddsTheFilesBelowItButNeverItself) {
    const fs::path folder = FreshFolder(L"folder");
    const fs::path top = MakeFile(folder / L"top.txt", "top");
    // One level further down and with the other ending, so the test covers both the descent into
    // subfolders and the sorting of what is found there.
    const fs::path deep = MakeFile(folder / L"sub" / L"deep.zyr", "deep");

    DropFiles({Wide(folder)});

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(Items(ProgramRuns().lstDateienEnc()), std::vector<std::wstring>{Wide(top)});
    EXPECT_EQ(Items(ProgramRuns().lstDateienDec()), std::vector<std::wstring>{Wide(deep)});
    for (const std::wstring& item : Items(ProgramRuns().lstDateienEnc())) {
        EXPECT_NE(item, Wide(folder));
    }
}

TEST_F(DropZone, TheStoredPlaceIsUsedAndZeroEmptyOrJunkComeBackCentred) {
    const double screenWidth = PixelsToTwipsX(Main().DesktopWidth());
    const double screenHeight = PixelsToTwipsY(Main().DesktopHeight());
    const double size = PixelsToTwipsX(58);
    // The free space is rounded, halved and rounded down. With 15 twips to a pixel, a screen 1024
    // pixels wide gives 15360 - 870 = 14490, and half of that is 7245.
    const double centredLeft = std::floor(std::round(screenWidth - size) / 2);
    const double centredTop = std::floor(std::round(screenHeight - size) / 2);
    struct Case {
        const wchar_t* left;
        const wchar_t* top;
        double expectedLeft;
        double expectedTop;
    };
    // Each axis is judged alone: "0" with "1200" centres the left side and keeps the top. "12x"
    // counts as junk as a whole and is not read as 12.
    const Case cases[] = {
        {L"1500", L"1200", 1500, 1200},        {L"0", L"1200", centredLeft, 1200},
        {L"1500", L"", 1500, centredTop},      {L"abc", L"12x", centredLeft, centredTop},
        {L"0", L"0", centredLeft, centredTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.left) + L"/" + c.top));
        ReloadWith(c.left, c.top);
        // Pixel placement: within one pixel of the twips asked for.
        EXPECT_NEAR(Main().Left(), c.expectedLeft, 15);
        EXPECT_NEAR(Main().Top(), c.expectedTop, 15);
    }
}

TEST_F(DropZone, UnloadWritesThePlaceAsWholeTwipsAndEndsTheProgram) {
    ReloadWith(L"1500", L"1200");
    // Move takes twips. At 15 twips to a pixel these are whole pixels, 200 and 160, so the stored
    // text can be compared exactly and not just within a tolerance.
    Main().Move(3000, 2400);
    Main().Unload();
    EXPECT_FALSE(Main().IsLoaded());
    MSG quit{};
    // Unloading the drop zone posts the quit message. Finding it proves that the program would
    // end, and taking it out protects the following tests.
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(ReadSetting(L"Left"), L"3000");
    EXPECT_EQ(ReadSetting(L"Top"), L"2400");
    Main().SetTexts();
}

TEST_F(DropZone, TheTrayIconsDoubleClickHidesAndShowsAndOtherMessagesChangeNothing) {
    const HWND window = Main().Hwnd();
    // The tray icon reports through WM_MOUSEMOVE on the zone's window, with the real mouse message
    // in lParam; 515 is the double-click.
    const auto tray = [window](UINT mouseMessage) {
        ::SendMessageW(window, WM_MOUSEMOVE, 1, MAKELPARAM(mouseMessage, 0));
    };
    tray(515);
    EXPECT_FALSE(::IsWindowVisible(window));
    tray(514); // a hidden zone stays hidden
    EXPECT_FALSE(::IsWindowVisible(window));
    tray(512);
    EXPECT_FALSE(::IsWindowVisible(window));
    tray(515);
    EXPECT_TRUE(::IsWindowVisible(window));
    // Coming back must restore the same window as before: still topmost and still without a
    // taskbar button.
    EXPECT_TRUE(HasExStyle(window, WS_EX_TOPMOST));
    EXPECT_FALSE(HasExStyle(window, WS_EX_APPWINDOW));
    tray(514);
    EXPECT_TRUE(::IsWindowVisible(window));
}

// Whether the shell holds the drop zone's icon: changing an icon it does not hold fails.
bool TrayHoldsIcon(HWND window) {
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = window;
    // The window and this id together name the icon to the shell. No flags are set in the record,
    // so the modification asks about the icon without changing it.
    record.uID = kTrayIconId;
    return ::Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

TEST_F(DropZone, ARestartedTaskbarGetsTheIconAgain) {
    const HWND window = Main().Hwnd();
    // The icon is added by the test itself and confirmed at once, so its later absence can only
    // come from the deletion below.
    ASSERT_TRUE(SetTrayIcon(true, window, Main().imgIcon()));
    ASSERT_TRUE(TrayHoldsIcon(window));
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconId;
    // As if the shell had restarted and lost its icons.
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &record));
    ASSERT_FALSE(TrayHoldsIcon(window));
    ::SendMessageW(window, TaskbarCreatedMessage(), 0, 0);
    EXPECT_TRUE(TrayHoldsIcon(window));
    // Removes the icon again, so none stays with the shell after the test.
    EXPECT_TRUE(SetTrayIcon(false));
    EXPECT_FALSE(TrayHoldsIcon(window));
}

TEST_F(DropZone, ADoubleClickOnThePictureHidesTheZoneAndADragMovesIt) {
    // Starts well away from the screen's edges, where docking would pull the window to the border
    // and change the expected distances.
    ReloadWith(L"3000", L"3000");
    Main().Show();
    const HWND picture = Main().DropZonePicture().Hwnd();
    const double left = Main().Left();
    const double top = Main().Top();
    ::SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 40));
    ::SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    // Away from the screen's edges the window follows the pointer, less the docking gap.
    EXPECT_NEAR(Main().Left(), left + PixelsToTwipsX(20) - 5, 15);
    EXPECT_NEAR(Main().Top(), top + PixelsToTwipsY(30) - 5, 15);
    // Both buttons held: no move.
    const double movedLeft = Main().Left();
    ::SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(50, 50));
    // Compared exactly: with both buttons held not even a rounding step may change the place.
    EXPECT_EQ(Main().Left(), movedLeft);

    ::SendMessageW(picture, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_FALSE(::IsWindowVisible(Main().Hwnd()));
}

TEST_F(DropZone, TheContextMenuHoldsItsNineEntriesInOrderWithTheFavouriteRunsGreyed) {
    const HMENU menu = Main().mnuKontext();
    ASSERT_NE(menu, nullptr);
    struct Entry {
        int id; // 0: separator
        int caption;
        bool greyed;
    };
    const Entry expected[] = {
        {kMnuSettings, 206, false},    {0, 0, false},
        {kMnuFavoriten, 210, false},   {kMnuFavoritenDec, 212, true},
        {kMnuFavoritenEnc, 214, true}, {0, 0, false},
        {kMnuAbout, 216, false},       {0, 0, false},
        {kMnuExit, 218, false},
    };
    // Six commands and three separators. The fixed count also limits the loop below, which would
    // otherwise miss an extra entry at the end.
    ASSERT_EQ(::GetMenuItemCount(menu), 9);
    for (UINT position = 0; position < 9; ++position) {
        SCOPED_TRACE(position);
        const Entry& entry = expected[position];
        wchar_t caption[128] = {};
        MENUITEMINFOW item{};
        // The record is built anew for each entry because GetMenuItemInfoW writes the caption's
        // length into cch; a reused record would offer too small a buffer to the next one.
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = caption;
        item.cch = 128;
        // TRUE makes the number a position and not a command id, which is what lets the test check
        // the order.
        ASSERT_TRUE(::GetMenuItemInfoW(menu, position, TRUE, &item));
        if (entry.id == 0) {
            EXPECT_NE(item.fType & MFT_SEPARATOR, 0u);
            // A separator has no caption or command to compare.
            continue;
        }
        EXPECT_EQ(item.wID, static_cast<UINT>(entry.id));
        EXPECT_EQ(std::wstring(caption), Text(entry.caption));
        // Two empty texts would also be equal, so this makes sure that the language file really
        // has the entry.
        EXPECT_FALSE(Text(entry.caption).empty());
        EXPECT_EQ((item.fState & MFS_GRAYED) != 0, entry.greyed);
    }
}

// Looks at the screen while a context menu is open (its own message loop runs the timer), then
// closes the menu.
struct MenuProbe {
    // The fields are static because a timer procedure is a plain function that gets no pointer to
    // an object.
    static inline bool opened = false;
    static inline HWND foreground = nullptr;
    static inline HWND trayTarget = nullptr; // gets a tray double-click while the menu is open
    static inline bool visibleAfterTray = false;

    // Called from inside the menu's own loop. All observations have to be made before EndMenu,
    // which closes the menu and lets the SendMessageW call in MenuDuring return.
    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        opened = true;
        foreground = ::GetForegroundWindow();
        if (trayTarget != nullptr) {
            ::SendMessageW(trayTarget, WM_MOUSEMOVE, 1, MAKELPARAM(515, 0));
            // Read while the menu is still open, because the double-click is ignored only for that
            // time.
            visibleAfterTray = ::IsWindowVisible(trayTarget) != FALSE;
        }
        ::EndMenu();
    }

    // Sends the message and reports whether a menu was open while it was handled.
    static bool MenuDuring(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        opened = false;
        foreground = nullptr;
        // Set before the message is sent, since that call does not return while a menu is open.
        // The 300 ms give the menu time to appear.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, &Look);
        ::SendMessageW(window, message, wParam, lParam);
        // Without a menu the call returns at once and the timer is still pending. It is stopped
        // here, or a later DoEvents would run Look in the middle of another check.
        if (!opened) {
            ::KillTimer(nullptr, timer);
        }
        return opened;
    }
};

TEST_F(DropZone, TheRightButtonAndTheTrayIconsRightClickOpenTheMenuWithTheZoneInFront) {
    const HWND window = Main().Hwnd();
    MenuProbe::trayTarget = nullptr;
    EXPECT_TRUE(MenuProbe::MenuDuring(Main().DropZonePicture().Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON,
                                      MAKELPARAM(5, 5)));
    // The owner has to be in the foreground, or a click outside the menu would not close it.
    EXPECT_EQ(MenuProbe::foreground, window);
    // Both buttons together do nothing.
    EXPECT_FALSE(MenuProbe::MenuDuring(Main().DropZonePicture().Hwnd(), WM_RBUTTONDOWN,
                                       MK_RBUTTON | MK_LBUTTON, MAKELPARAM(5, 5)));

    // While the tray's menu is open, further tray messages are ignored: the zone stays visible.
    MenuProbe::trayTarget = window;
    // 517 is the tray icon's right-click. While its menu is open, Look sends a double-click to the
    // same window, which would hide the zone if it were not ignored.
    EXPECT_TRUE(MenuProbe::MenuDuring(window, WM_MOUSEMOVE, 1, MAKELPARAM(517, 0)));
    EXPECT_EQ(MenuProbe::foreground, window);
    EXPECT_TRUE(MenuProbe::visibleAfterTray);
    // The field is static and would make the next use of the probe send a tray message as well.
    MenuProbe::trayTarget = nullptr;
    DoEvents();
    // Once the menu is closed, the double-click works again.
    ::SendMessageW(window, WM_MOUSEMOVE, 1, MAKELPARAM(515, 0));
    EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(DropZone, ExitClosesTheZoneWhetherOrNotTheAutostartMarkerIsSet) {
    // Both rounds close the zone; the marker only decides about the run mode. When it is set, the
    // mode changes to the encryption of the favourites on exit.
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        State().autostartMarker = marker;
        // Set in each round, so the mode checked below is the result of this exit alone.
        State().runMode = RunMode::Interactive;
        ::SendMessageW(Main().Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuExit, 0), 0);
        EXPECT_FALSE(Main().IsLoaded());
        MSG quit{};
        // Has to be taken out in each round, or the second check could be met by the quit message
        // of the first.
        EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(State().runMode, marker ? RunMode::FavouritesOnExit : RunMode::Interactive);
        Main().SetTexts();
    }
}

TEST_F(DropZone, TheHotRegionWatchRunsWhenTheSettingIsOnAndTheEdgesAreReadAsStored) {
    struct Case {
        const wchar_t* stored;
        bool watching;
    };
    WriteSetting(L"HotRegion Oben", L"1");
    WriteSetting(L"HotRegion Unten", L"2");
    WriteSetting(L"HotRegion Links", L"");
    WriteSetting(L"HotRegion Rechts", L"0");
    // "0" and an empty text switch the watch off, and any other of these values, even "x",
    // switches it on.
    for (const Case& c :
         {Case{L"1", true}, Case{L"0", false}, Case{L"", false}, Case{L"x", true}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        WriteSetting(L"HotRegion", c.stored);
        // The setting is read when the zone is loaded, so each row needs a new load to take
        // effect.
        ReloadWith(L"0", L"0");
        EXPECT_EQ(Main().HotRegionWatchEnabled(), c.watching);
    }
    // The edges are kept as the stored text and not turned into yes or no: "2" stays "2" and an
    // empty value stays empty.
    EXPECT_EQ(State().hotRegionEdges.oben, L"1");
    EXPECT_EQ(State().hotRegionEdges.unten, L"2");
    EXPECT_EQ(State().hotRegionEdges.links, L"");
    EXPECT_EQ(State().hotRegionEdges.rechts, L"0");
    Main().EnableHotRegionWatch(false);
    EXPECT_FALSE(Main().HotRegionWatchEnabled());
    Main().EnableHotRegionWatch(true);
    EXPECT_TRUE(Main().HotRegionWatchEnabled());
    // The watch is stopped and the setting emptied, so that it does not run during later tests.
    Main().EnableHotRegionWatch(false);
    WriteSetting(L"HotRegion", L"");
}

TEST_F(DropZone, TheStoredOpacityIsAppliedAndAnEmptyOrBadValueLeavesTheZoneVisible) {
    struct Case {
        const wchar_t* stored;
        bool layered;
        BYTE alpha;
        const wchar_t* afterwards;
    };
    // Only "128" is applied. An empty value is replaced by 255 in the settings, while "20" and
    // "abc" are ignored and stay stored as they are.
    const Case cases[] = {
        {L"128", true, 128, L"128"},
        {L"", false, 0, L"255"},
        {L"20", false, 0, L"20"},
        {L"abc", false, 0, L"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        WriteSetting(L"Transparenz", c.stored);
        ReloadWith(L"0", L"0");
        Main().Show();
        const HWND window = Main().Hwnd();
        EXPECT_EQ(HasExStyle(window, WS_EX_LAYERED), c.layered);
        if (c.layered) {
            BYTE alpha = 0;
            DWORD flags = 0;
            // This call succeeds only for a window whose opacity was set through the layered
            // attributes, so it is made just for the rows that expect one.
            ASSERT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
            EXPECT_EQ(alpha, c.alpha);
            // The scroll bar of the settings window must show the same value that was applied to
            // the zone.
            EXPECT_EQ(Forms().Get<frmSettings>().hsbTransparent().Value(), c.alpha);
        }
        // Checked for each row: a value that cannot be used must not leave a zone that nobody can
        // see.
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_EQ(ReadSetting(L"Transparenz"), c.afterwards);
    }
    // Emptied again so that later tests do not load a translucent zone.
    WriteSetting(L"Transparenz", L"");
}

} // namespace
