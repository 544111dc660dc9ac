// Plays the shell for zyr.dll under Wine: class object, handler, selection, menu entry, the start
// of the program beside the library, and the requests it refuses.
#include "ChildProcesses.h"
#include "DropDataObject.h"
#include "MessageBoxWatcher.h"
#include "ShellExtension.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// Plays the shell's side of the calling order up to the built menu.
class HostTest : public testing::Test {
  protected:
    // A fatal failure here skips the test body, but GoogleTest still runs TearDown. The apartment
    // is single-threaded and belongs to the test's thread, on which every call into the handler
    // below is made.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // The process record is one instance shared by all tests of the executable, so children of
        // earlier tests are dropped before this one waits for its own.
        ChildProcesses::Instance().ForgetEnded();
    }
    // Runs after the test body's local ComPtrs are released but before the fixture's members are
    // destroyed, so the watcher can still be asked what it saw.
    void TearDown() override {
        // A box nobody expected is a fault too; the watcher has closed it so the test could end.
        EXPECT_EQ(m_expectedMessages, m_messages.Seen().size());
        ::CoUninitialize();
    }

    // Not part of SetUp because each test chooses whether the program lies beside the library. It
    // must come before any other helper, since they dereference both pointers. The folder is made
    // first because the library's path comes from it.
    void Load(bool withProgram) {
        m_folder = std::make_unique<TestFolder>(withProgram);
        m_library = std::make_unique<ShellExtension>(m_folder->Library());
    }

    // Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failure the caller therefore goes on with whatever
    // pointer came back, possibly null.
    ComPtr<IClassFactory> Factory() const {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK,
                  m_library->GetClassObject(kHandlerClassId, IID_IClassFactory,
                                            reinterpret_cast<void**>(factory.GetAddressOf())));
        return factory;
    }

    // Each call makes a new handler. The factory is a temporary released at the end of the
    // statement, so the returned pointer does not depend on it.
    ComPtr<IShellExtInit> Handler() const {
        ComPtr<IShellExtInit> init;
        EXPECT_EQ(S_OK, Factory()->CreateInstance(nullptr, IID_IShellExtInit,
                                                  reinterpret_cast<void**>(init.GetAddressOf())));
        return init;
    }

    // Initialize with the data object, build the menu; returns the handler's menu interface.
    ComPtr<IContextMenu> MenuFor(IDataObject* data) const {
        // The local pointer ends with this function. The returned menu interface holds its own
        // reference and keeps the initialized handler alive.
        const ComPtr<IShellExtInit> init = Handler();
        EXPECT_EQ(S_OK, init->Initialize(nullptr, data, nullptr));
        ComPtr<IContextMenu> menu;
        EXPECT_EQ(S_OK, init.As(&menu));
        const HMENU popup = ::CreatePopupMenu();
        // The code part of the result is the highest command offset used plus one: a single entry
        // at offset 0 gives 1. The first identifier offered is 1, yet Invoke later names the entry
        // by offset 0.
        EXPECT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1),
                  menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL));
        ::DestroyMenu(popup);
        return menu;
    }

    // The verb field holds either a command offset in its low word or a pointer to a verb's name.
    // An integer of pointer width lets the tests pass both through the same parameter.
    static HRESULT Invoke(IContextMenu* menu, UINT_PTR verb, HWND owner = nullptr) {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof(info);
        info.hwnd = owner;
        info.lpVerb = reinterpret_cast<LPCSTR>(verb);
        info.nShow = SW_SHOWNORMAL;
        return menu->InvokeCommand(&info);
    }

    // Keeps a case from passing on the record of the case before it. The result is ignored because
    // there is nothing to delete before the first start.
    void ForgetRecording() const { ::DeleteFileW((m_folder->Path() + L"arguments.bin").c_str()); }

    // The argument text the stand-in program recorded, as UTF-16 bytes.
    std::string RecordedCommandLine() const {
        return ReadWholeFile(m_folder->Path() + L"arguments.bin");
    }

    // Every part is quoted and preceded by one space except the program: items a and b give
    // "program" "a" "b", and an empty list gives the quoted program alone, with no trailing space.
    std::wstring ExpectedLine(const std::vector<std::wstring>& items) const {
        std::wstring line = L"\"" + m_folder->Program() + L"\"";
        for (const std::wstring& item : items) {
            line += L" \"" + item + L"\"";
        }
        return line;
    }

    // Compares raw memory, so no conversion can hide a changed character. The terminator is left
    // out: with two-byte wchar_t, three characters give six bytes.
    static std::string Bytes(const std::wstring& text) {
        return std::string(reinterpret_cast<const char*>(text.data()),
                           text.size() * sizeof(wchar_t));
    }

    MessageBoxWatcher m_messages;
    // Compared with the number of boxes seen in TearDown. It stays 0 unless a test provokes a box
    // on purpose and raises it.
    std::size_t m_expectedMessages = 0;
    // Declared before the library so that it is destroyed after it: members go in reverse order,
    // and the library was loaded from this folder.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ShellExtension> m_library;
};

} // namespace

TEST_F(HostTest, SelectionArrivesOnTheProgramsCommandLineByteForByte) {
    Load(true);
    const std::wstring file = m_folder->MakeFile(L"report.txt");
    const std::wstring folder = m_folder->MakeFolder(L"Letters and notes");
    const std::wstring container = m_folder->MakeFile(L"old.txt.zyr");
    const std::wstring foreign = m_folder->MakeFile(L"Geheim-\u0416\u65E5\u00E9.txt");
    // Exactly 259 characters: the longest path the classic limit allows, which must arrive whole.
    const std::wstring longest =
        m_folder->MakeFile(std::wstring(259 - m_folder->Path().size() - 4, L'x') + L".txt");
    // The name takes what the folder leaves: with a folder path of 40 characters, 215 letters plus
    // the four of ".txt" make 259. A folder path longer than 255 would wrap the unsigned
    // subtraction.
    ASSERT_EQ(259u, longest.size());
    // Longer paths and names outside the ANSI code page are carried whole, not cut or mangled.
    const std::wstring beyond =
        m_folder->Path() + std::wstring(150, L'd') + L"\\" + std::wstring(150, L'f') + L".txt";
    // Like the over-long path above, this is only text, and no such file is made. The test
    // compares the command line and needs no item to exist.
    const std::wstring network = L"\\\\server\\share\\Quarterly report.doc";

    const struct {
        const char* name;
        std::vector<std::wstring> items;
    } cases[] = {
        {"one file", {file}},
        {"a file and a folder", {file, folder}},
        {"many items in the shell's order", {container, folder, file, foreign}},
        {"network path", {network}},
        {"259 characters", {longest}},
        {"longer than 259 characters", {beyond}},
        {"name outside the ANSI code page", {foreign}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the menu so that it outlives it: the handler keeps a counted reference
        // to this object, which lives on the stack.
        DropDataObject data(c.items);
        const ComPtr<IContextMenu> menu = MenuFor(&data);
        ForgetRecording();
        ASSERT_EQ(S_OK, Invoke(menu.Get(), 0));
        // The program writes the record itself, so the file may be read only after that process
        // has ended.
        ASSERT_TRUE(ChildProcesses::Instance().WaitForEnd());
        EXPECT_EQ(Bytes(ExpectedLine(c.items)), RecordedCommandLine());
    }
}

TEST_F(HostTest, ProgramIsStartedRestored) {
    Load(true);
    DropDataObject data({m_folder->MakeFile(L"a.txt")});
    const ComPtr<IContextMenu> menu = MenuFor(&data);
    // Invoke passes SW_SHOWNORMAL, which is 1, so the recorded 9 also shows that the handler does
    // not simply hand on the show command it was given.
    ASSERT_EQ(S_OK, Invoke(menu.Get(), 0));
    ASSERT_TRUE(ChildProcesses::Instance().WaitForEnd());
    // STARTF_USESHOWWINDOW is set and the show command is SW_RESTORE.
    EXPECT_EQ("1 9", ReadWholeFile(m_folder->Path() + L"startup.txt"));
}

TEST_F(HostTest, PathWithADoubleQuoteIsLeftOffTheLine) {
    Load(true);
    const std::wstring before = m_folder->MakeFile(L"before.txt");
    const std::wstring after = m_folder->MakeFile(L"after.txt");
    // Wrapped in quotes unchanged, the middle path would read as two separate items. The items on
    // either side must still arrive, in order, so one bad path does not cost the whole selection.
    DropDataObject data({before, L"C:\\x\" \"D:\\smuggled", after});
    const ComPtr<IContextMenu> menu = MenuFor(&data);
    ASSERT_EQ(S_OK, Invoke(menu.Get(), 0));
    ASSERT_TRUE(ChildProcesses::Instance().WaitForEnd());
    EXPECT_EQ(Bytes(ExpectedLine({before, after})), RecordedCommandLine());
}

TEST_F(HostTest, UnreadableSelectionStillShowsTheEntryAndStartsTheProgramWithoutItems) {
    Load(true);
    DropDataObject refusing({L"C:\\never.txt"}, true);
    const struct {
        const char* name;
        IDataObject* data;
    } cases[] = {{"data object refuses the drop handle", &refusing}, {"no data object", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComPtr<IContextMenu> menu = MenuFor(c.data);
        // Needed here above all: both cases expect the same line, so a record left by the first
        // would satisfy the second even if nothing had started.
        ForgetRecording();
        ASSERT_EQ(S_OK, Invoke(menu.Get(), 0));
        ASSERT_TRUE(ChildProcesses::Instance().WaitForEnd());
        EXPECT_EQ(Bytes(ExpectedLine({})), RecordedCommandLine());
    }
}

TEST_F(HostTest, OtherVerbsStartNothing) {
    Load(true);
    DropDataObject data({m_folder->MakeFile(L"a.txt")});
    const ComPtr<IContextMenu> menu = MenuFor(&data);
    // Taken as a starting value rather than assumed to be zero, because the counter belongs to the
    // instance shared with other tests.
    const DWORD startedBefore = ChildProcesses::Instance().Started();
    // The address of a string is the named form of a verb. The next call uses the numeric form
    // with offset 1, one past the only entry.
    EXPECT_EQ(E_INVALIDARG, Invoke(menu.Get(), reinterpret_cast<UINT_PTR>("open")));
    EXPECT_EQ(E_INVALIDARG, Invoke(menu.Get(), 1));
    EXPECT_EQ(startedBefore, ChildProcesses::Instance().Started());
}

TEST_F(HostTest, MissingProgramShowsTheStartFailureOwnedByTheInvokingWindow) {
    Load(false);
    // A real window is needed because its handle is compared with the owner of the box. It is
    // created without WS_VISIBLE and never shown.
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"shell", WS_OVERLAPPED, 0, 0, 10, 10,
                                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    DropDataObject data({m_folder->MakeFile(L"a.txt")});
    const ComPtr<IContextMenu> menu = MenuFor(&data);
    const DWORD startedBefore = ChildProcesses::Instance().Started();
    // The failure is told to the user through the box, while the shell still gets S_OK.
    EXPECT_EQ(S_OK, Invoke(menu.Get(), 0, owner));
    // Without this, TearDown would count the intended box as a fault.
    m_expectedMessages = 1;
    const std::vector<SeenMessage> seen = m_messages.Seen();
    EXPECT_EQ(startedBefore, ChildProcesses::Instance().Started());
    // Fatal, because the checks below index the first element.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(L"Error creating process: zyr.dll needs to be in the same directory than ZYR.exe",
              seen[0].text);
    EXPECT_EQ(owner, seen[0].owner);
    EXPECT_FALSE(seen[0].hasIcon);
    EXPECT_EQ(1, seen[0].buttons);
    ::DestroyWindow(owner);
}

TEST_F(HostTest, EntryIsInsertedAtTheOfferedPlaceWithItsEmblem) {
    Load(true);
    DropDataObject data({m_folder->MakeFile(L"a.txt")});
    // Does the steps of MenuFor by hand, since this test needs a menu that already has items and
    // outlives the query.
    const ComPtr<IShellExtInit> init = Handler();
    ASSERT_EQ(S_OK, init->Initialize(nullptr, &data, nullptr));
    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, init.As(&menu));

    const HMENU popup = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenuW(popup, MF_STRING, 1, L"Open"));
    ASSERT_TRUE(::AppendMenuW(popup, MF_STRING, 2, L"Delete"));
    // The flags, even "default only", and the last identifier do not keep the entry away.
    ASSERT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1),
              menu->QueryContextMenu(popup, 1, 500, 500, CMF_DEFAULTONLY));
    // Index 1 and the identifier range 500 to 500 were offered, so the entry must land between
    // Open and Delete under the only identifier available. The result is still 1, as it counts
    // offsets and not identifiers.
    ASSERT_EQ(3, ::GetMenuItemCount(popup));
    EXPECT_EQ(500u, ::GetMenuItemID(popup, 1));
    EXPECT_EQ(1u, ::GetMenuItemID(popup, 0));
    EXPECT_EQ(2u, ::GetMenuItemID(popup, 2));

    wchar_t text[64] = {};
    ::GetMenuStringW(popup, 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"&Murvello", text);

    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
    ASSERT_TRUE(::GetMenuItemInfoW(popup, 1, TRUE, &item));
    // Tests the separator bit alone and leaves the other type flags open.
    EXPECT_EQ(0u, item.fType & MFT_SEPARATOR);
    ASSERT_NE(nullptr, item.hbmpChecked);
    // The menu shows one of these bitmaps depending on the check state; using the same one for
    // both keeps the emblem visible either way.
    EXPECT_EQ(item.hbmpChecked, item.hbmpUnchecked);
    BITMAP picture{};
    ASSERT_NE(0, ::GetObjectW(item.hbmpChecked, sizeof(picture), &picture));
    EXPECT_EQ(13, picture.bmWidth);
    EXPECT_EQ(13, picture.bmHeight);

    // Every call adds the entry again.
    ASSERT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1),
              menu->QueryContextMenu(popup, 0, 700, 800, CMF_NORMAL));
    // Inserting at index 0 moves the earlier entry, identifier 500, from position 1 to position 2
    // instead of replacing it.
    EXPECT_EQ(4, ::GetMenuItemCount(popup));
    EXPECT_EQ(700u, ::GetMenuItemID(popup, 0));
    ::DestroyMenu(popup);
}

// Wine leaves no error code behind here; a failure must still not read as success.
TEST_F(HostTest, AMenuThatCannotTakeTheEntryIsReportedAsAFailure) {
    Load(true);
    const ComPtr<IShellExtInit> init = Handler();
    // No selection is needed: the entry is offered without one, so only the menu can cause the
    // failure below.
    ASSERT_EQ(S_OK, init->Initialize(nullptr, nullptr, nullptr));
    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, init.As(&menu));
    const HMENU gone = ::CreatePopupMenu();
    ASSERT_TRUE(::DestroyMenu(gone));
    const HRESULT result = menu->QueryContextMenu(gone, 0, 1, 100, CMF_NORMAL);
    // Only the failure bit is checked, not a particular code. HRESULT_FROM_WIN32(0) is S_OK, so
    // converting an unset last error would report success.
    EXPECT_TRUE(FAILED(result)) << std::hex << result;
}

TEST_F(HostTest, HelpTextIsGivenOnlyForTheAnsiRequestWithRoomForIt) {
    Load(true);
    DropDataObject data({m_folder->MakeFile(L"a.txt")});
    const ComPtr<IContextMenu> menu = MenuFor(&data);
    const struct {
        const char* name;
        UINT kind;
        // Room offered, counted with the terminator: 36 just holds a text of 35 characters, while
        // 35 is one too few and must leave the buffer untouched rather than cut the text.
        UINT size;
        bool answered;
    } cases[] = {
        {"help text, 36 characters", GCS_HELPTEXTA, 36, true},
        {"help text, 200 characters", GCS_HELPTEXTA, 200, true},
        {"help text, 35 characters", GCS_HELPTEXTA, 35, false},
        {"help text, 1 character", GCS_HELPTEXTA, 1, false},
        {"wide help text", GCS_HELPTEXTW, 200, false},
        {"verb", GCS_VERBA, 200, false},
        {"wide verb", GCS_VERBW, 200, false},
        {"validation", GCS_VALIDATEA, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler makes every write visible. The buffer is larger than any size offered, and
        // even 200 wide characters take only 400 of its 512 bytes.
        std::vector<char> buffer(512, '#');
        // S_OK is returned for unanswered requests too, so only the buffer tells the cases apart.
        EXPECT_EQ(S_OK, menu->GetCommandString(0, c.kind, nullptr, buffer.data(), c.size));
        if (c.answered) {
            const std::string text = buffer.data();
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), 35u);
            // A '#' inside the text would be filler that was never overwritten.
            EXPECT_EQ(std::string::npos, text.find_first_of("\r\n#"));
        } else {
            EXPECT_EQ(std::vector<char>(512, '#'), buffer);
        }
    }
}

TEST_F(HostTest, RefusedRequestsGiveTheirCodesAndLeaveNoObjectBehind) {
    Load(true);
    // A pointer that is neither null nor valid: finding null afterwards proves that the refusing
    // call cleared it. It is set again before each call, or the null of the previous one would
    // hide a missing write.
    void* object = reinterpret_cast<void*>(0x1234);
    const GUID otherClass = {
        0x120B94B5, 0x2E6F, 0x5F13, {0x94, 0xD0, 0x41, 0x4B, 0xCB, 0x64, 0xFA, 0xFE}};
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
              m_library->GetClassObject(otherClass, IID_IClassFactory, &object));
    EXPECT_EQ(nullptr, object);

    object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(E_NOINTERFACE, m_library->GetClassObject(kHandlerClassId, IID_IContextMenu, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(S_OK, m_library->CanUnloadNow());

    ComPtr<IClassFactory> factory = Factory();
    object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(E_NOINTERFACE, factory->QueryInterface(IID_IDataObject, &object));
    EXPECT_EQ(nullptr, object);

    object = reinterpret_cast<void*>(0x1234);
    // COM allows an outer object only together with a request for IUnknown, so this call is well
    // formed and is refused for the aggregation alone.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(factory.Get(), IID_IUnknown, &object));
    EXPECT_EQ(nullptr, object);

    object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IClassFactory, &object));
    EXPECT_EQ(nullptr, object);

    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IContextMenu,
                                            reinterpret_cast<void**>(menu.GetAddressOf())));
    object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(E_NOINTERFACE, menu->QueryInterface(IID_IDataObject, &object));
    EXPECT_EQ(nullptr, object);
    // Each lock needs its unlock, or the library would still count as in use at the final check.
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));

    // The handler refused for an interface it lacks must not live on.
    menu.Reset();
    factory.Reset();
    // The test has dropped its own references by now, so anything other than S_OK would point to
    // an object left by one of the refused requests.
    EXPECT_EQ(S_OK, m_library->CanUnloadNow());
}

TEST_F(HostTest, BothInterfacesAreOneObjectWithOneCount) {
    Load(true);
    const ComPtr<IShellExtInit> init = Handler();
    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, init.As(&menu));
    ComPtr<IUnknown> fromInit;
    ComPtr<IUnknown> fromMenu;
    // COM requires every interface of an object to give the same pointer when asked for IUnknown;
    // that is how two interfaces are known to be one object.
    ASSERT_EQ(S_OK, init.As(&fromInit));
    ASSERT_EQ(S_OK, menu.As(&fromMenu));
    EXPECT_EQ(fromInit.Get(), fromMenu.Get());
    // The shell's identity of the object is its IShellExtInit pointer.
    EXPECT_EQ(static_cast<IUnknown*>(init.Get()), fromInit.Get());

    // Four pointers hold the handler here, so with one shared count the calls return 5, 6, 5 and
    // 4. Separate counts for each interface would break the sequence.
    const ULONG throughInit = init->AddRef();
    EXPECT_EQ(throughInit + 1, menu->AddRef());
    EXPECT_EQ(throughInit, init->Release());
    EXPECT_EQ(throughInit - 1, menu->Release());
}

TEST_F(HostTest, HandlerGivesBackTheDataObjectAndEverySelectionItRead) {
    Load(true);
    DropDataObject first({m_folder->MakeFile(L"a.txt")});
    DropDataObject second({m_folder->MakeFile(L"b.txt")});
    {
        // The inner block ends the handler's life before the last two checks, while both data
        // objects still exist.
        const ComPtr<IShellExtInit> init = Handler();
        ComPtr<IContextMenu> menu;
        ASSERT_EQ(S_OK, init.As(&menu));
        ASSERT_EQ(S_OK, init->Initialize(nullptr, &first, nullptr));
        EXPECT_EQ(1u, first.References());
        ASSERT_EQ(S_OK, init->Initialize(nullptr, &second, nullptr));
        // Replacing the selection must release the old data object at once, not only when the
        // handler dies.
        EXPECT_EQ(0u, first.References());
        EXPECT_EQ(1u, second.References());

        const HMENU popup = ::CreatePopupMenu();
        ASSERT_TRUE(SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 100, CMF_NORMAL)));
        // The data object itself and the selection medium read from it.
        EXPECT_EQ(2u, second.References());
        ASSERT_TRUE(SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 100, CMF_NORMAL)));
        // Still 2 and not 3: the second query gives back the medium of the first before keeping a
        // new one.
        EXPECT_EQ(2u, second.References());
        ::DestroyMenu(popup);

        ASSERT_EQ(S_OK, init->Initialize(nullptr, nullptr, nullptr));
        // Initializing with null drops the data object, while the medium already read stays held
        // until the handler is destroyed.
        EXPECT_EQ(1u, second.References());
    }
    EXPECT_EQ(0u, first.References());
    EXPECT_EQ(0u, second.References());
}
