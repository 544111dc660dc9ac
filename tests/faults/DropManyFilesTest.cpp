// One drop of 10,000 small files and a tree 200 folders deep, through the whole program in
// process: on the drop zone (folder walk, key dialog, run, progress window) every file comes out
// encrypted and, with the delete option, only its container stays; on the favourites window every
// file becomes an entry. The window's thread answers all along, while the walk lists and
// classifies the files and while the run goes.
// The files live on drive T: (a tmpfs that with-fault-disks.sh mounts).
// The cipher's header comes before <windows.h>, whose EncryptFile macro would rename its operation.
#include "core/crypto/clsTwofish.h"

#include "AnswerProbe.h"
#include "DropDataObject.h"
#include "FaultFiles.h"
#include "FaultRuns.h"

#include "tests/core/FileTree.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "program/FavouritesDrop.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#undef EncryptFile

namespace fs = std::filesystem;

namespace {

const fs::path kManyDisk = L"T:\\";

constexpr int kManyFiles = 10000;
constexpr int kTreeDepth = 200;

// The system calls a window that has not taken its messages for five seconds "not responding"
// and puts a ghost over it: the longest the drop zone's thread may keep a message waiting.
constexpr auto kNotResponding = std::chrono::seconds(5);

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void Type(HWND field, std::wstring_view text) {
    for (const wchar_t character : text) {
        ::SendMessageW(field, WM_CHAR, character, 1);
    }
}

// Answered, and never kept waiting as long as the system takes for not responding.
void ExpectAnswering(const AnswerProbe& probe, const char* while_) {
    std::cout << while_ << ": " << probe.Answers() << " answers, longest wait "
              << Seconds(probe.Longest()) << " s\n";
    EXPECT_GT(probe.Answers(), 0) << while_;
    EXPECT_FALSE(probe.Unanswered()) << while_;
    EXPECT_LT(probe.Longest(), kNotResponding) << "the window stopped answering: " << while_;
}

std::string ContentOf(int i) {
    return Pattern(1 + static_cast<std::size_t>(i % 97), static_cast<unsigned>(i));
}

fs::path Flat() {
    return kManyDisk / L"drop" / L"flat";
}

fs::path Tree() {
    return kManyDisk / L"drop" / L"tree";
}

// 10,000 files in one folder, which the walk lists in one go and then takes file by file, and a
// tree 200 folders deep with a file at every 50th level, beyond 400 characters at the bottom.
std::vector<fs::path> MakeFiles() {
    // Deeper than the file-system library of the test's runtime can remove.
    RemoveTree(kManyDisk / L"drop");
    fs::create_directories(Flat());
    std::vector<fs::path> files;
    for (int i = 0; i < kManyFiles; ++i) {
        files.push_back(Flat() / (L"n" + std::to_wstring(i) + L".txt"));
        WriteBytes(files.back(), ContentOf(i));
    }
    fs::path deep = Tree();
    for (int level = 1; level <= kTreeDepth; ++level) {
        deep /= L"d" + std::to_wstring(level % 10);
        if (level % 50 == 0) {
            fs::create_directories(deep);
            files.push_back(deep / L"deep.txt");
            WriteBytes(files.back(), ContentOf(kManyFiles + level));
        }
    }
    return files;
}

// The whole program's windows as a normal start leaves them, the delete option on.
class DropManyFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kManyDisk))
            << "drive T: (the disk for many files) is missing: these cases run through "
               "tests/faults/with-fault-disks.sh, which mounts it";
        ASSERT_EQ(LoadLanguage(State().texts, ProgramFolder() / L"English.lng"), 0);
        State().runMode = RunMode::Interactive;
        State().autostartMarker = false;
        WriteSetting(L"Delete", L"1");
        WriteSetting(L"Pfad", L"0");
        ConnectWindows();
        SetMessageHandler([this](std::wstring_view text, std::wstring_view, MessageIcon) {
            m_seen.emplace_back(text);
        });
        Forms().Get<frmMain>().Load();
        Forms().Get<frmMain>().SetTexts();
        Forms().Get<frmMain>().Show();
    }
    void TearDown() override {
        SetMessageHandler({});
        Forms().Get<frmKey>().Unload();
        Forms().Get<frmFavoriten>().Unload();
        fs::remove(ProgramFolder() / L"ZYR-Fav");
        WriteSetting(L"Pfad", L"0");
        ::SetCurrentDirectoryW(ProgramFolder().c_str());
        DoEvents();
    }

    std::vector<std::wstring> m_seen;
};

TEST_F(DropManyFiles, OnTheDropZoneEveryFileIsEncryptedWhileTheDropZoneAnswers) {
    const std::vector<fs::path> files = MakeFiles();
    ASSERT_GT(files.back().native().size(), 400u);
    const HWND dropZone = Forms().Get<frmMain>().Hwnd();
    DropDataObject data({Flat().wstring(), Tree().wstring()});
    IDropTarget* target = Forms().Get<frmMain>().DropTargetOf();
    ASSERT_NE(target, nullptr);
    DWORD effect = DROPEFFECT_COPY;
    {
        AnswerProbe probe(dropZone);
        ASSERT_EQ(target->Drop(&data, 0, POINTL{5, 5}, &effect), S_OK);
        EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), 0)
            << "the dropping program is let go before the walk";
        DoEvents();
        probe.Stop();
        ExpectAnswering(probe, "the walk");
    }
    EXPECT_EQ(ProgramRuns().lstDateienEnc().Count(), static_cast<int>(files.size()));
    ASSERT_TRUE(m_seen.empty()) << testing::PrintToString(m_seen[0]);

    frmKey& key = Forms().Get<frmKey>();
    ASSERT_TRUE(key.Visible());
    const std::wstring passPhrase(kPassPhraseText, kPassPhraseText + std::strlen(kPassPhraseText));
    Type(key.txtKey(0).Hwnd(), passPhrase);
    Type(key.txtKey(1).Hwnd(), passPhrase);
    {
        AnswerProbe probe(dropZone);
        ::SendMessageW(key.txtKey(1).Hwnd(), WM_CHAR, VK_RETURN, 1);
        probe.Stop();
        ExpectAnswering(probe, "the run");
    }
    EXPECT_TRUE(m_seen.empty()) << testing::PrintToString(m_seen[0]);
    EXPECT_FALSE(ProgramRuns().Running());

    for (const fs::path& file : files) {
        EXPECT_FALSE(fs::exists(file)) << file;
        EXPECT_TRUE(fs::exists(file.wstring() + L".zyr")) << file;
    }
    EXPECT_TRUE(TemporariesIn(Flat()).empty());
    // Each sampled container holds its own file, and so do the deepest ones.
    for (int i = 0; i < kManyFiles; i += 97) {
        const fs::path& file = files[static_cast<std::size_t>(i)];
        EXPECT_EQ(PlainOf(file.wstring() + L".zyr"), ContentOf(i)) << file;
    }
    for (int k = 1; k <= kTreeDepth / 50; ++k) {
        const fs::path& file = files[static_cast<std::size_t>(kManyFiles + k - 1)];
        EXPECT_EQ(PlainOf(file.wstring() + L".zyr"), ContentOf(kManyFiles + 50 * k)) << file;
    }
}

TEST_F(DropManyFiles, OnTheFavouritesWindowEveryFileBecomesAnEntryWhileTheWindowAnswers) {
    const std::vector<fs::path> files = MakeFiles();
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    favourites.Show();
    DropDataObject data({Flat().wstring(), Tree().wstring()});
    IDropTarget* target = favourites.DropTargetOf();
    ASSERT_NE(target, nullptr);
    DWORD effect = DROPEFFECT_COPY;
    {
        AnswerProbe probe(favourites.Hwnd());
        ASSERT_EQ(target->Drop(&data, 0, POINTL{5, 5}, &effect), S_OK);
        EXPECT_EQ(favourites.Count(), 0) << "the dropping program is let go before the walk";
        DoEvents();
        probe.Stop();
        ExpectAnswering(probe, "the walk");
    }
    EXPECT_TRUE(m_seen.empty()) << testing::PrintToString(m_seen[0]);
    EXPECT_EQ(favourites.Count(), static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); i += 97) {
        EXPECT_TRUE(favourites.Holds(files[i].wstring())) << files[i];
    }
    EXPECT_TRUE(favourites.Holds(files.back().wstring()));

    // Every entry rewritten in the other path mode, against a working folder on the same drive.
    ASSERT_TRUE(::SetCurrentDirectoryW(kManyDisk.c_str()));
    {
        AnswerProbe probe(favourites.Hwnd());
        favourites.mnuPath_Click();
        DoEvents();
        probe.Stop();
        ExpectAnswering(probe, "the switch to relative entries");
    }
    ASSERT_TRUE(m_seen.empty()) << testing::PrintToString(m_seen[0]);
    EXPECT_EQ(favourites.Count(), static_cast<int>(files.size()));
    EXPECT_TRUE(favourites.Holds(L"drop\\flat\\n0.txt"));
    EXPECT_FALSE(favourites.Holds(files.front().wstring()));
}

} // namespace
