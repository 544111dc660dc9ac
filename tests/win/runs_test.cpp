// Runs in process under Wine and Xvfb, driven from inside the Progress events of real runs on real
// files: what the rest of the program may do while a run is going, and what it may not.
// The cipher's header comes before <windows.h>, whose EncryptFile macro would rename its operation.
#include "core/crypto/clsTwofish.h"

#include "DropDataObject.h"
#include "TestFolder.h"

#include "tests/core/FileTree.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "program/DropItems.h"
#include "program/FavouritesRuns.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/progress/frmProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#undef EncryptFile

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Winter4$Sonne";

void Type(HWND field, std::wstring_view text) {
    for (const wchar_t character : text) {
        ::SendMessageW(field, WM_CHAR, character, 1);
    }
}

void Enter(HWND field) {
    ::SendMessageW(field, WM_CHAR, VK_RETURN, 1);
}

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Bytes that differ from file to file and block to block.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned value = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<char>(value >> 24);
    }
    return bytes;
}

std::string Decrypted(const fs::path& container) {
    clsTwofish cipher;
    std::string plain;
    const auto read = cipher.ReadContainer(
        container, PassPhrase::FromText(kPassPhrase),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); });
    EXPECT_TRUE(read.has_value()) << container;
    return plain;
}

// True once the flag is set; false after ten seconds, so a broken run fails instead of hanging.
bool AwaitFlag(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return flag.load();
}

bool TemporaryFilesIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == L".tmp") {
            return true;
        }
    }
    return false;
}

// Runs `during` on this thread from inside the loop of whatever waits there (a walk), each time a
// timer of this thread comes round, until it says it is done.
class DuringTheWait {
  public:
    explicit DuringTheWait(std::function<bool()> during) {
        t_during = std::move(during);
        m_timer = ::SetTimer(nullptr, 0, 20, &DuringTheWait::Tick);
    }
    ~DuringTheWait() {
        ::KillTimer(nullptr, m_timer);
        t_during = {};
    }
    DuringTheWait(const DuringTheWait&) = delete;
    DuringTheWait& operator=(const DuringTheWait&) = delete;

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        if (t_during && t_during()) {
            ::KillTimer(nullptr, timer);
            t_during = {};
        }
    }
    static inline thread_local std::function<bool()> t_during;
    UINT_PTR m_timer = 0;
};

class RunsInProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        State().deleteOption = StoredFlag::Off;
        ConnectWindows();
        SetMessageHandler([this](std::wstring_view text, std::wstring_view, MessageIcon) {
            m_seen.emplace_back(text);
        });
        Runs().lstDateienDec().Clear();
        Runs().lstDateienEnc().Clear();
        Forms().Get<frmMain>().Load();
        Forms().Get<frmMain>().SetTexts();
        Forms().Get<frmMain>().Show();
        m_offThreadBefore = EventCallsOffTheInterfaceThread();
    }
    void TearDown() override {
        EXPECT_EQ(EventCallsOffTheInterfaceThread(), m_offThreadBefore)
            << "events were handled off the interface thread";
        Runs().onProgress = {};
        Runs().afterOutputWritten = {};
        Runs().beforeWalkWork = {};
        Runs().afterSourceDestroyed = {};
        Runs().workers = 0;
        SetMessageHandler({});
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmKeyDirect>().Unload();
        DoEvents();
    }

    static ::Runs& Runs() { return ProgramRuns(); }
    static frmKey& Key() { return Forms().Get<frmKey>(); }
    static frmKeyDirect& KeyDirect() { return Forms().Get<frmKeyDirect>(); }
    static std::wstring ProgressFile() {
        return WindowText(Forms().Get<frmProgress>().lblDateiName());
    }

    // Confirms the encryption key dialog; returns when the run it starts has returned.
    static void ConfirmEncryption() {
        Key().Show();
        Type(Key().txtKey(0).Hwnd(), kPassPhrase);
        Type(Key().txtKey(1).Hwnd(), kPassPhrase);
        Enter(Key().txtKey(1).Hwnd());
    }

    std::vector<fs::path> QueueFiles(const fs::path& folder, int count, std::size_t size) {
        std::vector<fs::path> files;
        for (int i = 1; i <= count; ++i) {
            files.push_back(MakeFile(folder / (L"f" + std::to_wstring(i) + L".bin"),
                                     Pattern(size, static_cast<unsigned>(i))));
            Runs().lstDateienEnc().AddItem(files.back().wstring());
        }
        return files;
    }

    std::vector<std::wstring> m_seen;
    int m_offThreadBefore = 0;
};

TEST_F(RunsInProcess, DuringARunDropsAreRefusedAndTheOtherKeyDialogStartsNothing) {
    const fs::path folder = FreshFolder(L"runs-lock");
    const fs::path big = MakeFile(folder / L"big.bin", Pattern(8 << 20, 1));
    const fs::path plain = MakeFile(folder / L"c.txt.src", "container data");
    const fs::path container = folder / L"c.txt.zyr";
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(plain, container, PassPhrase::FromText(kPassPhrase)));
    const fs::path dropped = MakeFile(folder / L"dropped.txt", "dropped during the run");
    Runs().lstDateienEnc().AddItem(big.wstring());
    Runs().lstDateienDec().AddItem(container.wstring());
    KeyDirect().Show();
    Type(KeyDirect().txtKeyDirect().Hwnd(), kPassPhrase);

    bool checked = false;
    Runs().onProgress = [&](std::int32_t) {
        if (checked) {
            return;
        }
        checked = true;
        EXPECT_TRUE(Runs().Running());
        DropDataObject data({dropped.wstring()});
        IDropTarget* target = Forms().Get<frmMain>().DropTargetOf();
        ASSERT_NE(target, nullptr);
        DWORD effect = DROPEFFECT_COPY;
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{5, 5}, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "the pointer shows the refusal";
        effect = DROPEFFECT_COPY;
        EXPECT_EQ(target->Drop(&data, 0, POINTL{5, 5}, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        // The WM_DROPFILES road ends in the same handler.
        DropItems({dropped.wstring()});
        EXPECT_EQ(Runs().lstDateienEnc().Entries(), std::vector<std::wstring>{big.wstring()});
        EXPECT_EQ(Runs().lstDateienDec().Entries(), std::vector<std::wstring>{container.wstring()});

        Enter(KeyDirect().txtKeyDirect().Hwnd());
        ASSERT_EQ(m_seen.size(), 1u) << "the decryption dialog says it cannot start now";
        EXPECT_NE(m_seen[0].find(L"A run is going."), std::wstring::npos);
        EXPECT_TRUE(KeyDirect().Visible()) << "the dialog stays as it was";
        EXPECT_EQ(KeyDirect().txtKeyDirect().Text(), kPassPhrase);
        EXPECT_EQ(Runs().lstDateienDec().Count(), 1);
    };
    ConfirmEncryption();

    EXPECT_TRUE(checked);
    EXPECT_FALSE(Runs().Running());
    EXPECT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(Decrypted(big.wstring() + L".zyr"), Pattern(8 << 20, 1));
    EXPECT_FALSE(fs::exists(folder / L"c.txt")) << "no decryption ran";
    EXPECT_FALSE(fs::exists(folder / L"dropped.txt.zyr"));
    EXPECT_EQ(Runs().lstDateienDec().Entries(), std::vector<std::wstring>{container.wstring()});
    EXPECT_EQ(Runs().lstDateienEnc().Count(), 0);
}

// Exit during the second of three files one by one, as the tray icon's menu or closing the drop
// zone asks for it: the second file is finished (its source destroyed only with the delete option),
// the third is untouched, and then the program ends.
TEST_F(RunsInProcess, ExitDuringARunFinishesTheCurrentFileAndThenEndsTheProgram) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        StoredFlag deleteOption;
    };
    const Case cases[] = {
        {"tray menu Exit, keep originals", WM_COMMAND, kMnuExit, StoredFlag::Off},
        {"tray menu Exit, delete originals", WM_COMMAND, kMnuExit, StoredFlag::On},
        {"drop zone closed, delete originals", WM_CLOSE, 0, StoredFlag::On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Runs().workers = 1;
        State().deleteOption = c.deleteOption;
        const fs::path folder = FreshFolder(L"runs-exit");
        const std::vector<fs::path> files = QueueFiles(folder, 3, 4 << 20);
        std::atomic<bool> exitChosen = false;
        bool chose = false;
        // The worker holds the second output until Exit has been chosen, so the request surely
        // comes while the second file is being processed.
        Runs().afterOutputWritten = [&](const fs::path& output) {
            if (output == files[1].wstring() + L".zyr") {
                EXPECT_TRUE(AwaitFlag(exitChosen));
            }
        };
        Runs().onProgress = [&](std::int32_t) {
            if (chose || ProgressFile() != L"f2.bin") {
                return;
            }
            chose = true;
            ::SendMessageW(Forms().Get<frmMain>().Hwnd(), c.message, c.wParam, 0);
            EXPECT_TRUE(Forms().Get<frmMain>().IsLoaded()) << "nothing ends under the run";
            EXPECT_TRUE(Forms().Get<frmProgress>().Visible());
            exitChosen = true;
        };
        ConfirmEncryption();

        EXPECT_TRUE(chose);
        EXPECT_TRUE(m_seen.empty());
        const bool deleting = c.deleteOption == StoredFlag::On;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Decrypted(files[static_cast<std::size_t>(i)].wstring() + L".zyr"),
                      Pattern(4 << 20, static_cast<unsigned>(i + 1)));
            EXPECT_EQ(fs::exists(files[static_cast<std::size_t>(i)]), !deleting);
        }
        EXPECT_EQ(ReadAll(files[2]), Pattern(4 << 20, 3)) << "the third file is untouched";
        EXPECT_FALSE(fs::exists(files[2].wstring() + L".zyr"));
        EXPECT_FALSE(TemporaryFilesIn(folder));

        EXPECT_TRUE(Forms().Get<frmMain>().IsLoaded()) << "the program ends only after the run";
        DoEvents();
        EXPECT_FALSE(Forms().Get<frmMain>().IsLoaded());
        MSG quit{};
        EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        TearDown();
    }
}

// The session ending during a run one by one: the message returns only once the file being
// processed is complete, and no further file is started.
TEST_F(RunsInProcess, TheSessionEndingWaitsForTheCurrentFileAndStartsNoOther) {
    Runs().workers = 1;
    const fs::path folder = FreshFolder(L"runs-session");
    const std::vector<fs::path> files = QueueFiles(folder, 3, 4 << 20);
    std::atomic<bool> ending = false;
    Runs().afterOutputWritten = [&](const fs::path& output) {
        if (output == files[0].wstring() + L".zyr") {
            EXPECT_TRUE(AwaitFlag(ending));
        }
    };
    bool sent = false;
    Runs().onProgress = [&](std::int32_t) {
        if (sent) {
            return;
        }
        sent = true;
        ending = true;
        ::SendMessageW(Forms().Get<frmMain>().Hwnd(), WM_ENDSESSION, TRUE, 0);
        EXPECT_EQ(Decrypted(files[0].wstring() + L".zyr"), Pattern(4 << 20, 1));
        EXPECT_FALSE(TemporaryFilesIn(folder))
            << "no file is half written when the message returns";
    };
    ConfirmEncryption();

    EXPECT_TRUE(sent);
    EXPECT_FALSE(fs::exists(files[2].wstring() + L".zyr"));
    EXPECT_EQ(ReadAll(files[2]), Pattern(4 << 20, 3));
    if (fs::exists(files[1].wstring() + L".zyr")) {
        EXPECT_EQ(Decrypted(files[1].wstring() + L".zyr"), Pattern(4 << 20, 2));
    }
}

// An output damaged after it was written must not cost its original: the run (one by one) stops
// there with a message naming both, the damaged output stays for the user to look at, later files
// wait.
TEST_F(RunsInProcess, AnOutputThatDoesNotReadBackKeepsItsSourceWithTheDeleteOption) {
    Runs().workers = 1;
    State().deleteOption = StoredFlag::On;
    const fs::path folder = FreshFolder(L"runs-verify");
    const std::vector<fs::path> files = QueueFiles(folder, 2, 300000);
    const fs::path damaged = files[0].wstring() + L".zyr";
    Runs().afterOutputWritten = [&](const fs::path& output) {
        if (output == damaged) {
            std::string bytes = ReadAll(output);
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
            MakeFile(output, bytes);
        }
    };
    ConfirmEncryption();

    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].rfind(files[0].wstring() + L"\r\n\r\n", 0), 0u) << "the file comes first";
    EXPECT_NE(m_seen[0].find(L"did not read back as it was written: " + damaged.wstring()),
              std::wstring::npos);
    EXPECT_EQ(ReadAll(files[0]), Pattern(300000, 1)) << "the source is kept";
    EXPECT_TRUE(fs::exists(damaged));
    EXPECT_EQ(ReadAll(files[1]), Pattern(300000, 2));
    EXPECT_FALSE(fs::exists(files[1].wstring() + L".zyr"));
    EXPECT_EQ(Runs().lstDateienEnc().Count(), 0);
    EXPECT_FALSE(Forms().Get<frmProgress>().Visible());
}

// With the delete option every source goes once its output reads back, a read-only one as well,
// and the run's thread leaves the handling of events to the interface thread.
TEST_F(RunsInProcess, ADeleteRunDestroysEverySourceAndHandlesNoEventOffTheInterfaceThread) {
    State().deleteOption = StoredFlag::On;
    const fs::path folder = FreshFolder(L"runs-delete");
    const std::vector<fs::path> files = QueueFiles(folder, 3, 300000);
    ASSERT_TRUE(::SetFileAttributesW(files[1].c_str(), FILE_ATTRIBUTE_READONLY));
    const int before = EventCallsOffTheInterfaceThread();
    ConfirmEncryption();

    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? "" : testing::PrintToString(m_seen[0]));
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].string());
        EXPECT_FALSE(fs::exists(files[i]));
        EXPECT_EQ(Decrypted(files[i].wstring() + L".zyr"),
                  Pattern(300000, static_cast<unsigned>(i + 1)));
    }
    EXPECT_FALSE(TemporaryFilesIn(folder));
    EXPECT_EQ(EventCallsOffTheInterfaceThread(), before);
}

// The delete option changed during a run (the settings window may be open) applies to the next run.
TEST_F(RunsInProcess, TheDeleteOptionAsItStoodAtTheStartHoldsForTheWholeRun) {
    const fs::path folder = FreshFolder(L"runs-option");
    const std::vector<fs::path> files = QueueFiles(folder, 2, 1 << 20);
    bool changed = false;
    Runs().onProgress = [&](std::int32_t) {
        if (!changed) {
            changed = true;
            State().deleteOption = StoredFlag::On;
        }
    };
    ConfirmEncryption();

    EXPECT_TRUE(changed);
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_TRUE(fs::exists(files[1]));
    EXPECT_TRUE(fs::exists(files[1].wstring() + L".zyr"));
}

// A folder deeper than 260 characters, dropped with the delete option on: walked, encrypted and its
// sources destroyed, then dropped again and decrypted back, the containers destroyed in turn.
TEST_F(RunsInProcess, AFolderBeyondTheShortPathLimitIsDroppedBothWaysWithTheDeleteOption) {
    const fs::path root = FreshFolder(L"runs-deep");
    const fs::path deep = root / fs::path(DeepName(300)).make_preferred();
    const fs::path first = MakeFile(deep / L"a.txt", Pattern(300000, 1));
    const fs::path second = MakeFile(deep / L"sub" / L"b.bin", Pattern(1000, 2));
    ASSERT_GT(first.native().size(), 300u);
    const std::wstring before = ReadSetting(L"Delete");
    WriteSetting(L"Delete", L"1");

    DropItems({root.wstring()});
    EXPECT_EQ(Runs().lstDateienEnc().Count(), 2);
    ConfirmEncryption();
    std::vector<fs::path> files = FilesBelow(root);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<fs::path>{first.wstring() + L".zyr", second.wstring() + L".zyr"}));
    EXPECT_EQ(Decrypted(first.wstring() + L".zyr"), Pattern(300000, 1));

    DropItems({root.wstring()});
    EXPECT_EQ(Runs().lstDateienDec().Count(), 2);
    Type(KeyDirect().txtKeyDirect().Hwnd(), kPassPhrase);
    Enter(KeyDirect().txtKeyDirect().Hwnd());
    files = FilesBelow(root);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<fs::path>{first, second}));
    EXPECT_EQ(ReadAll(first), Pattern(300000, 1));
    EXPECT_EQ(ReadAll(second), Pattern(1000, 2));
    EXPECT_TRUE(m_seen.empty()) << (m_seen.empty() ? "" : testing::PrintToString(m_seen[0]));
    WriteSetting(L"Delete", before);
}

// Only a delete option of "1" destroys sources; a hand-edited value leaves them in place.
TEST_F(RunsInProcess, ADeleteOptionOtherThanOneKeepsTheSources) {
    State().deleteOption = StoredFlag::Other;
    const fs::path folder = FreshFolder(L"runs-other");
    const std::vector<fs::path> files = QueueFiles(folder, 1, 1000);
    ConfirmEncryption();

    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(ReadAll(files[0]), Pattern(1000, 1));
    EXPECT_EQ(Decrypted(files[0].wstring() + L".zyr"), Pattern(1000, 1));
}

// A drop's walk holds the run lock as a run does: another drop is refused (the pointer shows it),
// a key dialog's confirmation starts nothing, and after half a second the pointer shows that the
// program is at work. The walk itself goes on to its key dialog.
TEST_F(RunsInProcess, DuringAWalkDropsAndConfirmationsAreRefusedAndThePointerShowsTheWork) {
    const fs::path folder = FreshFolder(L"walk-lock");
    const fs::path walked = MakeFile(folder / L"tree" / L"walked.txt", "walked");
    const fs::path dropped = MakeFile(folder / L"dropped.txt", "dropped during the walk");
    const fs::path container = folder / L"c.txt.zyr";
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(MakeFile(folder / L"c.src", "sealed"), container,
                                   PassPhrase::FromText(kPassPhrase)));
    Runs().lstDateienDec().AddItem(container.wstring());
    KeyDirect().Show();
    Type(KeyDirect().txtKeyDirect().Hwnd(), kPassPhrase);

    std::atomic<bool> checked = false;
    Runs().beforeWalkWork = [&] { EXPECT_TRUE(AwaitFlag(checked)); };
    const auto started = std::chrono::steady_clock::now();
    bool refused = false;
    const DuringTheWait during([&] {
        if (!refused) {
            refused = true;
            EXPECT_TRUE(Runs().Busy());
            DropDataObject data({dropped.wstring()});
            for (IDropTarget* target : {Forms().Get<frmMain>().DropTargetOf(),
                                        Forms().Get<frmFavoriten>().DropTargetOf()}) {
                DWORD effect = DROPEFFECT_COPY;
                EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{5, 5}, &effect), S_OK);
                EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
                effect = DROPEFFECT_COPY;
                EXPECT_EQ(target->Drop(&data, 0, POINTL{5, 5}, &effect), S_OK);
                EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
            }
            DropItems({dropped.wstring()});
            EXPECT_EQ(Runs().lstDateienEnc().Count(), 0);
            Enter(KeyDirect().txtKeyDirect().Hwnd());
            EXPECT_EQ(m_seen.size(), 1u) << "the decryption dialog says it cannot start now";
            EXPECT_NE(m_seen.at(0).find(L"A run is going."), std::wstring::npos);
            EXPECT_TRUE(KeyDirect().Visible());
            EXPECT_EQ(Runs().lstDateienDec().Count(), 1);
        }
        if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(700)) {
            return false;
        }
        EXPECT_TRUE(WaitPointer::Active()) << "the walk has taken more than half a second";
        checked = true;
        return true;
    });
    DropItems({(folder / L"tree").wstring()});

    EXPECT_TRUE(checked);
    EXPECT_FALSE(Runs().Busy());
    EXPECT_FALSE(WaitPointer::Active());
    EXPECT_EQ(Runs().lstDateienEnc().Entries(), std::vector<std::wstring>{walked.wstring()});
    EXPECT_TRUE(Key().Visible());
    EXPECT_FALSE(fs::exists(folder / L"c.txt")) << "no decryption ran";
    EXPECT_EQ(m_seen.size(), 1u);
}

// Exit during a walk, from the tray icon's menu or by closing the drop zone: the walk ends, nothing
// is queued, no dialog opens, no file is touched, and then the program ends. So also for the
// gathering of a favourites run.
TEST_F(RunsInProcess, ExitDuringAWalkEndsTheProgramWithNothingQueuedAndNothingTouched) {
    const std::wstring before = ReadSetting(L"Delete");
    WriteSetting(L"Delete", L"1");
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool favourites;
    };
    const Case cases[] = {
        {"tray menu Exit during a drop", WM_COMMAND, kMnuExit, false},
        {"drop zone closed during a drop", WM_CLOSE, 0, false},
        {"tray menu Exit while favourites are gathered", WM_COMMAND, kMnuExit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const fs::path folder = FreshFolder(L"walk-exit");
        const fs::path file = MakeFile(folder / L"tree" / L"a.txt", "stays as it is");
        std::atomic<bool> exitChosen = false;
        Runs().beforeWalkWork = [&] { EXPECT_TRUE(AwaitFlag(exitChosen)); };
        const DuringTheWait during([&] {
            ::SendMessageW(Forms().Get<frmMain>().Hwnd(), c.message, c.wParam, 0);
            EXPECT_TRUE(Forms().Get<frmMain>().IsLoaded()) << "nothing ends under the walk";
            exitChosen = true;
            return true;
        });
        if (c.favourites) {
            std::string entry;
            for (const wchar_t character : file.wstring()) {
                entry += static_cast<char>(character);
            }
            MakeFile(ProgramFolder() / L"ZYR-Fav", entry + "\r\n");
            mnuFavoritenEnc_Click();
        } else {
            DropItems({(folder / L"tree").wstring()});
        }

        EXPECT_TRUE(exitChosen);
        EXPECT_EQ(Runs().lstDateienEnc().Count(), 0);
        EXPECT_EQ(Runs().lstDateienDec().Count(), 0);
        EXPECT_FALSE(Key().IsLoaded() && Key().Visible());
        EXPECT_TRUE(m_seen.empty());
        EXPECT_EQ(ReadAll(file), "stays as it is");
        EXPECT_EQ(FilesBelow(folder), std::vector<fs::path>{file});
        EXPECT_TRUE(Forms().Get<frmMain>().IsLoaded()) << "the program ends only after the walk";
        DoEvents();
        EXPECT_FALSE(Forms().Get<frmMain>().IsLoaded());
        MSG quit{};
        EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        fs::remove(ProgramFolder() / L"ZYR-Fav");
        TearDown();
    }
    WriteSetting(L"Delete", before);
}

} // namespace

namespace {

// What a run through the program left behind, with the run's folder written as "<folder>".
struct ProgramEnding {
    std::vector<std::wstring> messages;
    std::vector<std::wstring> shownFiles; // the progress window's file at each Progress, once each
    std::vector<std::wstring> destroyed;
    int encryptionList = -1;
    int decryptionList = -1;
    // Each file by name: plain files as they are, containers as what they decrypt to.
    std::map<std::wstring, std::string> disk;
    bool exited = false;
};

// What a container decrypts to, or a mark for one that the pass phrase does not open.
std::string DecryptedOrMark(const fs::path& container) {
    clsTwofish cipher;
    std::string plain;
    const auto read = cipher.ReadContainer(
        container, PassPhrase::FromText(kPassPhrase),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); });
    return read ? plain : "<not readable>";
}

std::wstring WithoutFolder(std::wstring text, const fs::path& folder) {
    const std::wstring path = folder.wstring();
    for (auto at = text.find(path); at != std::wstring::npos; at = text.find(path)) {
        text.replace(at, path.size(), L"<folder>");
    }
    return text;
}

enum class Queued { Good, Big, Vanished, WrongPassPhrase, Damaged };

struct ProgramRun {
    const char* name;
    bool encrypt;
    std::vector<Queued> files;
    StoredFlag deleteOption;
    bool exitDuringTheRun;
};

std::wstring QueuedName(int index) {
    return L"q" + std::to_wstring(index) + L".bin";
}

std::size_t QueuedSize(Queued queued, int index) {
    return queued == Queued::Big ? 4u << 20 : static_cast<std::size_t>(index) * 70001 % 300000 + 5;
}

} // namespace

class ProgramRunsAtOnce : public RunsInProcess {
  protected:
    // Queues the run's files in a fresh folder as a drop would, vanished ones included.
    std::vector<std::wstring> Queue(const fs::path& folder, const ProgramRun& run) {
        std::vector<std::wstring> queued;
        clsTwofish cipher;
        for (int i = 0; i < static_cast<int>(run.files.size()); ++i) {
            const Queued kind = run.files[static_cast<std::size_t>(i)];
            const fs::path plain = folder / QueuedName(i);
            MakeFile(plain, Pattern(QueuedSize(kind, i), static_cast<unsigned>(i + 1)));
            fs::path entry = plain;
            if (!run.encrypt) {
                entry = plain.wstring() + L".zyr";
                EXPECT_TRUE(cipher.EncryptFile(plain, entry,
                                               PassPhrase::FromText(kind == Queued::WrongPassPhrase
                                                                        ? L"another one"
                                                                        : kPassPhrase)));
                fs::remove(plain);
                if (kind == Queued::Damaged) {
                    std::string bytes = ReadAll(entry);
                    bytes[6] = static_cast<char>(bytes[6] ^ 0x20);
                    MakeFile(entry, bytes);
                }
            }
            if (kind == Queued::Vanished) {
                fs::remove(entry);
            }
            queued.push_back(entry.wstring());
            (run.encrypt ? Runs().lstDateienEnc() : Runs().lstDateienDec())
                .AddItem(entry.wstring());
        }
        return queued;
    }

    // The run through its key dialog with `workers` at once; with `exitAt`, Exit is chosen from
    // the tray icon's menu once the progress window shows that file. One by one, that file's
    // output waits for the choice, so Exit surely comes while it is at work.
    ProgramEnding RunThroughTheProgram(const ProgramRun& run, unsigned workers,
                                       std::optional<int> exitAt, const fs::path& folder) {
        SetUp();
        m_seen.clear();
        Runs().workers = workers;
        State().deleteOption = run.deleteOption;
        const std::vector<std::wstring> queued = Queue(folder, run);
        ProgramEnding ending;
        std::mutex destroying;
        Runs().afterSourceDestroyed = [&](const std::wstring& source) {
            const std::lock_guard lock(destroying);
            ending.destroyed.push_back(WithoutFolder(source, folder));
        };
        std::atomic<bool> exitChosen = false;
        if (exitAt) {
            const auto destination = [&](int index) {
                return fs::path(
                    RunDestinationOf(run.encrypt ? RunDirection::Encrypt : RunDirection::Decrypt,
                                     queued[static_cast<std::size_t>(index)]));
            };
            // One by one the file shown holds its output; at once every output after the first
            // does, so that the workers are all at work when Exit comes and none takes another.
            const fs::path shownFirst = destination(workers == 1 ? *exitAt : 0);
            const bool oneByOne = workers == 1;
            Runs().afterOutputWritten = [&exitChosen, shownFirst,
                                         oneByOne](const fs::path& output) {
                if ((output == shownFirst) == oneByOne) {
                    EXPECT_TRUE(AwaitFlag(exitChosen));
                }
            };
        }
        Runs().onProgress = [&](std::int32_t) {
            const std::wstring shown = ProgressFile();
            if (ending.shownFiles.empty() || ending.shownFiles.back() != shown) {
                ending.shownFiles.push_back(shown);
            }
            if (exitAt && !exitChosen &&
                shown == QueuedName(*exitAt) + (run.encrypt ? L"" : L".zyr")) {
                ::SendMessageW(Forms().Get<frmMain>().Hwnd(), WM_COMMAND, kMnuExit, 0);
                exitChosen = true;
            }
        };
        if (run.encrypt) {
            ConfirmEncryption();
        } else {
            KeyDirect().Show();
            Type(KeyDirect().txtKeyDirect().Hwnd(), kPassPhrase);
            Enter(KeyDirect().txtKeyDirect().Hwnd());
        }
        EXPECT_FALSE(Runs().Running());
        EXPECT_FALSE(Forms().Get<frmProgress>().Visible());
        for (const std::wstring& message : m_seen) {
            ending.messages.push_back(WithoutFolder(message, folder));
        }
        ending.encryptionList = Runs().lstDateienEnc().Count();
        ending.decryptionList = Runs().lstDateienDec().Count();
        for (const fs::path& file : FilesBelow(folder)) {
            const bool container = file.extension() == L".zyr";
            ending.disk[file.filename().wstring()] =
                container ? DecryptedOrMark(file) : ReadAll(file);
        }
        if (exitChosen) {
            DoEvents();
            ending.exited = !Forms().Get<frmMain>().IsLoaded();
            MSG quit{};
            EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        }
        TearDown();
        return ending;
    }
};

// The program's runs over several files at once end exactly as one by one: the messages, the
// lists, the files the progress window showed, the order of the destroys and the files on disk.
// After a failure an entry that was already at work may be found completed and kept.
TEST_F(ProgramRunsAtOnce, MixedRunsEndAsTheyDoOneByOne) {
    using enum Queued;
    const ProgramRun runs[] = {
        {"good files, originals kept",
         true,
         {Big, Good, Good, Good, Good, Good},
         StoredFlag::Off,
         false},
        {"good files, originals destroyed",
         true,
         {Good, Big, Good, Good, Good, Good},
         StoredFlag::On,
         false},
        {"a file gone before the run reached it",
         true,
         {Big, Good, Vanished, Good, Good},
         StoredFlag::On,
         false},
        {"a wrong pass phrase",
         false,
         {Big, Good, WrongPassPhrase, Good, Good},
         StoredFlag::On,
         false},
        {"a damaged container", false, {Good, Big, Damaged, Good}, StoredFlag::Off, false},
        {"good containers destroyed", false, {Good, Good, Big, Good, Good}, StoredFlag::On, false},
        // Large files, so that Exit surely comes while the first few are at work.
        {"Exit during the run",
         true,
         {Good, Big, Big, Big, Big, Big, Big, Big},
         StoredFlag::On,
         true},
    };
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.name);
        const fs::path atOnce = FreshFolder(L"runs-at-once");
        const ProgramEnding several = RunThroughTheProgram(
            run, 4, run.exitDuringTheRun ? std::optional<int>(1) : std::nullopt, atOnce);
        // Exit lets every file at work finish; one by one, it comes at the last of them.
        std::optional<int> exitAt;
        if (run.exitDuringTheRun) {
            EXPECT_TRUE(several.exited);
            int last = -1;
            for (int i = 0; i < static_cast<int>(run.files.size()); ++i) {
                if (several.disk.count(QueuedName(i) + L".zyr") != 0) {
                    last = i;
                }
            }
            // The four workers had the first five files: the first finished, the next four were
            // at work when Exit came.
            EXPECT_EQ(last, 4) << "the files at work finish, no other is started";
            ASSERT_GE(last, 1);
            exitAt = last;
        }
        const fs::path oneByOne = FreshFolder(L"runs-one-by-one");
        const ProgramEnding one = RunThroughTheProgram(run, 1, exitAt, oneByOne);

        EXPECT_EQ(several.messages, one.messages);
        EXPECT_EQ(several.shownFiles, one.shownFiles);
        EXPECT_EQ(several.destroyed, one.destroyed);
        EXPECT_EQ(several.encryptionList, one.encryptionList);
        EXPECT_EQ(several.decryptionList, one.decryptionList);
        EXPECT_EQ(several.exited, one.exited);
        std::map<std::wstring, std::string> disk = several.disk;
        if (!one.messages.empty()) {
            // The files after the failing one: untouched one by one; at once, perhaps completed
            // with their sources kept.
            for (auto it = disk.begin(); it != disk.end();) {
                const std::wstring& name = it->first;
                if (one.disk.count(name) == 0) {
                    const std::wstring source =
                        run.encrypt ? name.substr(0, name.size() - 4) : name + L".zyr";
                    const auto kept = disk.find(source);
                    EXPECT_TRUE(kept != disk.end() && kept->second == it->second)
                        << "a file completed after the failure, its source kept";
                    it = disk.erase(it);
                } else {
                    ++it;
                }
            }
        }
        EXPECT_TRUE(disk == one.disk) << "the same files with the same contents";
        if (!one.messages.empty()) {
            EXPECT_EQ(one.messages.size(), 1u);
        }
    }
}
