// How long the program's window thread keeps a message waiting while it takes in many files, the
// program in process with its real windows: a drop of 10,000 small files on the drop zone and on
// the favourites list, the switch of 10,000 favourites to relative entries, a favourites run over
// them, and the drop of a tree 200 folders deep. The files lie in the data folder, on whatever disk
// that is. A thread asks the window for an answer every 10 ms, as the system does.
//
// Usage: answer_bench DATA-FOLDER (a Windows path; bench/answer_bench.sh runs it under Wine)
// Prints one line per case and whether each meets the goal.
#include "AnswerProbe.h"
#include "DropDataObject.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/ConnectWindows.h"
#include "program/FavouritesRuns.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;
constexpr int kDepth = 200;
constexpr double kGoalMs = 200;

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void WriteSmallFile(const fs::path& path, int i) {
    std::ofstream(path, std::ios::binary) << "small file " << i << '\n';
}

// 10,000 files in one folder, and a tree 200 folders deep with a file in each.
void MakeFiles(const fs::path& data) {
    fs::remove_all(data / L"flat");
    fs::create_directories(data / L"flat");
    for (int i = 0; i < kFiles; ++i) {
        WriteSmallFile(data / L"flat" / (L"n" + std::to_wstring(i) + L".txt"), i);
    }
    // Deeper than MAX_PATH, which the library of this runtime cannot remove: a fresh name each
    // time.
    const fs::path tree = data / (L"tree-" + std::to_wstring(::GetTickCount()));
    fs::path deep = LR"(\\?\)" + tree.wstring();
    for (int level = 1; level <= kDepth; ++level) {
        deep /= L"d" + std::to_wstring(level % 10);
        fs::create_directories(deep);
        WriteSmallFile(deep / L"f.txt", level);
    }
    std::wofstream(data / L"tree.name") << tree.wstring();
}

bool g_allMet = true;

// One case: the probe asks the window all along `work`, which ends once the program has taken in
// everything (the message loop then holds nothing more of it).
void Measure(const char* name, HWND window, const std::function<bool()>& work) {
    AnswerProbe probe(window);
    const auto started = std::chrono::steady_clock::now();
    const bool done = work();
    DoEvents();
    const auto took = std::chrono::steady_clock::now() - started;
    probe.Stop();
    const double longest = Milliseconds(probe.Longest());
    const bool met = done && !probe.Unanswered() && longest <= kGoalMs;
    g_allMet = g_allMet && met;
    std::printf("%-46s longest wait %7.1f ms  (%5d answers, %6.2f s)  %s\n", name, longest,
                probe.Answers(), Milliseconds(took) / 1000,
                done ? (met ? "ok" : "ABOVE GOAL") : "FAILED");
    std::fflush(stdout);
}

IDropTarget* Target(bool favourites) {
    return favourites ? Forms().Get<frmFavoriten>().DropTargetOf()
                      : Forms().Get<frmMain>().DropTargetOf();
}

bool Drop(bool favourites, const fs::path& folder) {
    DropDataObject data({folder.wstring()});
    DWORD effect = DROPEFFECT_COPY;
    if (Target(favourites)->Drop(&data, 0, POINTL{5, 5}, &effect) != S_OK ||
        effect != DROPEFFECT_COPY) {
        return false;
    }
    // The drop is taken on the next turn of the loop; its walk lets the loop turn meanwhile.
    DoEvents();
    return true;
}

void ResetRuns() {
    ProgramRuns().lstDateienEnc().Clear();
    ProgramRuns().lstDateienDec().Clear();
    Forms().Get<frmKey>().Unload();
    Forms().Get<frmMain>().Show();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: answer_bench DATA-FOLDER\n");
        return 2;
    }
    const fs::path data = argv[1];
    std::printf("files in %ls\n", data.c_str());
    MakeFiles(data);
    std::wstring treeName;
    std::getline(std::wifstream(data / L"tree.name"), treeName);
    const fs::path tree = treeName;

    if (LoadLanguage(State().texts, ProgramFolder() / L"English.lng") != 0) {
        std::fprintf(stderr, "answer_bench: English.lng is missing beside the program\n");
        return 2;
    }
    WriteSetting(L"Delete", L"1");
    WriteSetting(L"Pfad", L"0");
    fs::remove(ProgramFolder() / L"ZYR-Fav");
    int messages = 0;
    SetMessageHandler([&messages](std::wstring_view text, std::wstring_view, MessageIcon) {
        ++messages;
        std::printf("  message: %ls\n", std::wstring(text).c_str());
    });
    ConnectWindows();
    frmMain& main = Forms().Get<frmMain>();
    main.Load();
    main.SetTexts();
    main.Show();
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    const int treeFiles = kDepth;

    // Originals kept: each file's outputs are looked for, names that are missing, which under Wine
    // costs a reading of the whole folder each.
    for (const auto& [option, name] : {std::pair{L"0", "drop zone: 10,000 files, originals kept"},
                                       std::pair{L"1", "drop zone: 10,000 files, originals go"}}) {
        WriteSetting(L"Delete", option);
        Measure(name, main.Hwnd(), [&] {
            return Drop(false, data / L"flat") && ProgramRuns().lstDateienEnc().Count() == kFiles &&
                   Forms().Get<frmKey>().Visible();
        });
        ResetRuns();
    }
    Measure("drop zone: a tree 200 folders deep dropped", main.Hwnd(), [&] {
        return Drop(false, tree) && ProgramRuns().lstDateienEnc().Count() == treeFiles;
    });
    ResetRuns();

    favourites.Show();
    Measure("favourites: 10,000 files dropped", favourites.Hwnd(),
            [&] { return Drop(true, data / L"flat") && favourites.Count() == kFiles; });
    ::SetCurrentDirectoryW(data.c_str());
    Measure("favourites: 10,000 entries made relative", favourites.Hwnd(), [&] {
        favourites.mnuPath_Click();
        return favourites.Holds(L"flat\\n0.txt");
    });
    Measure("favourites run: 10,000 entries gathered", main.Hwnd(), [&] {
        mnuFavoritenEnc_Click();
        return ProgramRuns().lstDateienEnc().Count() == kFiles && Forms().Get<frmKey>().Visible();
    });
    ResetRuns();
    WriteSetting(L"Pfad", L"0");
    fs::remove(ProgramFolder() / L"ZYR-Fav");
    std::printf("goal: every longest wait at most %.0f ms; %s\n", kGoalMs,
                g_allMet && messages == 0 ? "all met" : "NOT MET");
    return g_allMet && messages == 0 ? 0 : 1;
}
