// The run path of ZYR.exe against the console tool, as a person sees it: ZYR.exe is started with a
// file on its command line, its encryption key dialog is typed into and confirmed, and the driver
// watches the disk and the process from outside; then zyrcli.exe encrypts the same file.
//
// Usage: run_path_driver ZYR.exe zyrcli.exe INPUT PASSPHRASE-FILE PASSPHRASE RUNS [RATIO-GOAL]
// Prints one line per run and a table of the medians with the goals of the run path; while a run
// goes on, it also times how long the program takes to answer a message sent to its window.
//
// With a folder as INPUT the program takes every file in it as one drop, several at once, and
// zyrcli.exe encrypts the folder with its default jobs: the whole runs are compared, each from the
// confirming Enter (ZYR.exe) or the start (zyrcli.exe) to the end of the process, every container
// checked there and removed before the next run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtKey0Id = 104; // the key fields of the encryption key dialog
constexpr int kTxtKey1Id = 107;
constexpr double kLongestRunMs = 120000;
constexpr double kConfirmGoalMs = 200;
constexpr double kEndGoalMs = 300;
constexpr double kRatioGoal = 1.15;
constexpr double kAnswerGoalMs = 200;
constexpr double kAskEveryMs = 10;

double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "run_path_driver: %s\n", what.c_str());
    std::exit(1);
}

// Closes the process and thread handles of a started program.
struct Process {
    PROCESS_INFORMATION info{};
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (info.hProcess != nullptr && ::WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(info.hProcess, 99);
            ::WaitForSingleObject(info.hProcess, INFINITE);
        }
        if (info.hThread != nullptr) {
            ::CloseHandle(info.hThread);
        }
        if (info.hProcess != nullptr) {
            ::CloseHandle(info.hProcess);
        }
    }
    bool Ended() const { return ::WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(info.hProcess, &code);
        return code;
    }
};

// Starts the command line with its standard handles on NUL, so console output costs nothing.
void Start(Process& process, std::wstring commandLine, const fs::path& folder) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const HANDLE nul =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    const BOOL started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, folder.c_str(), &startup, &process.info);
    const DWORD error = ::GetLastError();
    ::CloseHandle(nul);
    if (!started) {
        Fail("CreateProcessW failed: " + std::to_string(error));
    }
}

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (owner == search->processId && ::IsWindowVisible(window) &&
        ::lstrcmpW(className, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindow(DWORD processId, const wchar_t* className) {
    Search search{processId, className, nullptr};
    ::EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<std::uint64_t> SizeOf(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// The output's private temporary (DESTINATION.~XXXXXXXX.tmp, see core/files/FileIo.cpp) holds
// data.
bool TemporaryHasData(const fs::path& destination) {
    const std::wstring pattern = destination.wstring() + L".~*.tmp";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool data = false;
    do {
        data = data || found.nFileSizeLow != 0 || found.nFileSizeHigh != 0;
    } while (!data && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return data;
}

void Type(HWND dialog, int controlId, const std::wstring& text) {
    const HWND field = ::GetDlgItem(dialog, controlId);
    if (field == nullptr) {
        Fail("the key dialog has no field " + std::to_string(controlId));
    }
    // Sent, not posted: each character has been handled when the call returns, so the confirming
    // key press below is the only thing the dialog has left to do.
    for (const wchar_t character : text) {
        ::SendMessageW(field, WM_CHAR, character, 1);
    }
}

// How long the window's thread takes to handle a message sent to it, in ms; 0 when the window is
// gone, which ends the wait at once.
double AnswerTime(HWND window) {
    const double asked = NowMs();
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    return NowMs() - asked;
}

// Milliseconds after the confirming Enter; negative while not seen.
struct ProgramTimes {
    double dialogHidden = -1;
    double progressShown = -1;
    double firstByte = -1;
    double finalOutput = -1;
    double ended = -1;
    // The longest the program took to answer a message sent to it while the run went on.
    double longestAnswer = 0;
    int asked = 0;
    double EndAfterOutput() const { return ended - finalOutput; }
};

// Starts ZYR.exe with the item on its command line and types the pass phrase into its key dialog;
// returns the dialog, ready for the confirming Enter.
HWND StartToKeyDialog(Process& process, const fs::path& program, const fs::path& item,
                      const std::wstring& passPhrase) {
    Start(process, L"\"" + program.wstring() + L"\" \"" + item.wstring() + L"\"",
          program.parent_path());
    const DWORD id = process.info.dwProcessId;
    HWND dialog = nullptr;
    for (const double start = NowMs(); dialog == nullptr; ::Sleep(5)) {
        if (process.Ended() || NowMs() - start > kLongestRunMs) {
            Fail("ZYR.exe showed no encryption key dialog");
        }
        dialog = VisibleWindow(id, L"ZYR.frmKey");
    }
    Type(dialog, kTxtKey0Id, passPhrase);
    Type(dialog, kTxtKey1Id, passPhrase);
    ::Sleep(300); // let the dialog settle (painting, the status bar's timer) before the measure
    return dialog;
}

ProgramTimes RunProgram(const fs::path& program, const fs::path& input,
                        const std::wstring& passPhrase) {
    const fs::path destination = input.wstring() + L".zyr";
    fs::remove(destination);
    Process process;
    const HWND dialog = StartToKeyDialog(process, program, input, passPhrase);
    const DWORD id = process.info.dwProcessId;

    ProgramTimes times;
    const HWND field = ::GetDlgItem(dialog, kTxtKey1Id);
    const double confirmed = NowMs();
    ::PostMessageW(field, WM_CHAR, VK_RETURN, 1);
    // A look every millisecond: fine enough for the goals, and it leaves the cores to the program.
    double lastAsked = 0;
    while (true) {
        const double now = NowMs() - confirmed;
        if (now > kLongestRunMs) {
            Fail("ZYR.exe did not end");
        }
        if (process.Ended()) {
            times.ended = now;
            break;
        }
        if (times.dialogHidden < 0 && !::IsWindowVisible(dialog)) {
            times.dialogHidden = now;
        }
        if (times.progressShown < 0 && VisibleWindow(id, L"ZYR.frmProgress") != nullptr) {
            times.progressShown = now;
        }
        if (times.firstByte < 0 && TemporaryHasData(destination)) {
            times.firstByte = now;
        }
        if (times.finalOutput < 0 && SizeOf(destination)) {
            times.finalOutput = now;
            if (times.firstByte < 0) {
                times.firstByte = now; // written between two looks
            }
        }
        // The progress window's thread is the interface thread: it must answer during the run.
        if (const HWND progress = VisibleWindow(id, L"ZYR.frmProgress");
            progress != nullptr && now - lastAsked >= kAskEveryMs) {
            lastAsked = now;
            ++times.asked;
            times.longestAnswer = std::max(times.longestAnswer, AnswerTime(progress));
        }
        if (VisibleWindow(id, L"#32770") != nullptr) {
            Fail("ZYR.exe showed a message box");
        }
        ::Sleep(1);
    }
    if (process.ExitCode() != 0) {
        Fail("ZYR.exe ended with " + std::to_string(process.ExitCode()));
    }
    if (times.finalOutput < 0 || SizeOf(destination).value_or(0) <= SizeOf(input).value_or(0)) {
        Fail("ZYR.exe left no complete container");
    }
    return times;
}

double RunConsoleTool(const fs::path& tool, const fs::path& input, const fs::path& passPhraseFile) {
    const fs::path destination = input.wstring() + L".zyr";
    fs::remove(destination);
    Process process;
    const double start = NowMs();
    Start(process,
          L"\"" + tool.wstring() + L"\" encrypt --passphrase-file \"" + passPhraseFile.wstring() +
              L"\" \"" + input.wstring() + L"\"",
          tool.parent_path());
    ::WaitForSingleObject(process.info.hProcess, INFINITE);
    const double elapsed = NowMs() - start;
    if (process.ExitCode() != 0) {
        Fail("zyrcli.exe ended with " + std::to_string(process.ExitCode()));
    }
    if (SizeOf(destination).value_or(0) <= SizeOf(input).value_or(0)) {
        Fail("zyrcli.exe left no complete container");
    }
    return elapsed;
}

// The files directly in the folder that are no containers, and a check that each has its complete
// container beside it, which is then removed.
std::vector<fs::path> PlainFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() != L".zyr") {
            files.push_back(entry.path());
        }
    }
    return files;
}

void CheckAndRemoveContainers(const std::vector<fs::path>& files, const char* who) {
    for (const fs::path& file : files) {
        const fs::path container = file.wstring() + L".zyr";
        if (SizeOf(container).value_or(0) <= SizeOf(file).value_or(0)) {
            Fail(std::string(who) + " left no complete container for " + file.string());
        }
        fs::remove(container);
    }
}

struct FolderTimes {
    double ended = -1; // from the confirming Enter to the end of the process, in ms
    // From the Enter until every container was there; watched only for a few files, as each look
    // asks for every container.
    double allWritten = -1;
};

// ZYR.exe over the whole folder.
FolderTimes RunProgramOnFolder(const fs::path& program, const fs::path& folder,
                               const std::vector<fs::path>& files, const std::wstring& passPhrase) {
    Process process;
    const HWND dialog = StartToKeyDialog(process, program, folder, passPhrase);
    const double confirmed = NowMs();
    ::PostMessageW(::GetDlgItem(dialog, kTxtKey1Id), WM_CHAR, VK_RETURN, 1);
    FolderTimes times;
    while (!process.Ended()) {
        if (times.allWritten < 0 && files.size() <= 64 &&
            std::all_of(files.begin(), files.end(), [](const fs::path& file) {
                return SizeOf(file.wstring() + L".zyr").has_value();
            })) {
            times.allWritten = NowMs() - confirmed;
        }
        if (NowMs() - confirmed > 10 * kLongestRunMs) {
            Fail("ZYR.exe did not end");
        }
        if (VisibleWindow(process.info.dwProcessId, L"#32770") != nullptr) {
            Fail("ZYR.exe showed a message box");
        }
        ::Sleep(5);
    }
    times.ended = NowMs() - confirmed;
    if (process.ExitCode() != 0) {
        Fail("ZYR.exe ended with " + std::to_string(process.ExitCode()));
    }
    CheckAndRemoveContainers(files, "ZYR.exe");
    return times;
}

double RunConsoleToolOnFolder(const fs::path& tool, const fs::path& folder,
                              const std::vector<fs::path>& files, const fs::path& passPhraseFile) {
    Process process;
    const double start = NowMs();
    Start(process,
          L"\"" + tool.wstring() + L"\" encrypt --passphrase-file \"" + passPhraseFile.wstring() +
              L"\" \"" + folder.wstring() + L"\"",
          tool.parent_path());
    ::WaitForSingleObject(process.info.hProcess, INFINITE);
    const double elapsed = NowMs() - start;
    if (process.ExitCode() != 0) {
        Fail("zyrcli.exe ended with " + std::to_string(process.ExitCode()));
    }
    CheckAndRemoveContainers(files, "zyrcli.exe");
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

int CompareOnFolder(const fs::path& program, const fs::path& tool, const fs::path& folder,
                    const fs::path& passPhraseFile, const std::wstring& passPhrase, int runs,
                    double goal) {
    const std::vector<fs::path> files = PlainFilesIn(folder);
    if (files.empty()) {
        Fail("no input files in the folder");
    }
    std::uint64_t bytes = 0;
    for (const fs::path& file : files) {
        bytes += SizeOf(file).value_or(0);
    }
    std::printf("%zu files, %.1f MiB in all\n", files.size(),
                static_cast<double>(bytes) / (1 << 20));
    std::printf("%-4s %12s %12s %12s %8s\n", "run", "written", "ZYR.exe", "zyrcli.exe", "ratio");
    std::vector<double> whole, consoleRuns, ratios;
    for (int run = 1; run <= runs; ++run) {
        // Each goes first every other run: the one after pays for the disk freeing the blocks of
        // the containers just removed, and for the flushes still under way.
        FolderTimes ours;
        double console = 0;
        if (run % 2 == 1) {
            ours = RunProgramOnFolder(program, folder, files, passPhrase);
            console = RunConsoleToolOnFolder(tool, folder, files, passPhraseFile);
        } else {
            console = RunConsoleToolOnFolder(tool, folder, files, passPhraseFile);
            ours = RunProgramOnFolder(program, folder, files, passPhrase);
        }
        const std::string written =
            ours.allWritten < 0 ? "-" : std::to_string(static_cast<long>(ours.allWritten));
        std::printf("%-4d %12s %12.0f %12.0f %8.2f\n", run, written.c_str(), ours.ended, console,
                    ours.ended / console);
        std::fflush(stdout);
        whole.push_back(ours.ended);
        consoleRuns.push_back(console);
        ratios.push_back(ours.ended / console);
    }
    std::printf("\nmedians of %d runs, in ms\n", runs);
    std::printf("  %-44s %8.0f\n", "ZYR.exe from the Enter to its end", Median(whole));
    std::printf("  %-44s %8.0f\n", "zyrcli.exe encrypt, default jobs", Median(consoleRuns));
    // The ratio of each pair run side by side, which a change of load between pairs moves less.
    const double ratio = Median(ratios);
    std::printf("  %-44s %8.2f   goal <= %.2f: %s\n", "ratio ZYR.exe / zyrcli.exe, of the pairs",
                ratio, goal, Verdict(ratio <= goal));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 7 && argc != 8) {
        Fail("usage: run_path_driver ZYR.exe zyrcli.exe INPUT PASSPHRASE-FILE PASSPHRASE RUNS "
             "[RATIO-GOAL]");
    }
    const fs::path program = argv[1];
    const fs::path tool = argv[2];
    const fs::path input = argv[3];
    const fs::path passPhraseFile = argv[4];
    const std::wstring passPhrase = argv[5];
    const int runs = std::max(1, _wtoi(argv[6]));
    const double goal = argc == 8 ? _wtof(argv[7]) : kRatioGoal;
    if (fs::is_directory(input)) {
        return CompareOnFolder(program, tool, input, passPhraseFile, passPhrase, runs, goal);
    }
    if (!SizeOf(input)) {
        Fail("no input file");
    }

    std::vector<double> confirmToFirst, outputToEnd, whole, hidden, shown, consoleRuns;
    double longestAnswer = 0;
    int asked = 0;
    std::printf("%-4s %10s %10s %10s %10s %10s %10s %10s\n", "run", "hidden", "progress",
                "1st byte", "output", "end", "answer", "zyrcli");
    for (int run = 1; run <= runs; ++run) {
        const ProgramTimes times = RunProgram(program, input, passPhrase);
        const double console = RunConsoleTool(tool, input, passPhraseFile);
        std::printf("%-4d %10.0f %10.0f %10.0f %10.0f %10.0f %10.0f %10.0f\n", run,
                    times.dialogHidden, times.progressShown, times.firstByte, times.finalOutput,
                    times.ended, times.longestAnswer, console);
        longestAnswer = std::max(longestAnswer, times.longestAnswer);
        asked += times.asked;
        std::fflush(stdout);
        confirmToFirst.push_back(times.firstByte);
        outputToEnd.push_back(times.EndAfterOutput());
        whole.push_back(times.ended);
        hidden.push_back(times.dialogHidden);
        shown.push_back(times.progressShown);
        consoleRuns.push_back(console);
    }
    fs::remove(input.wstring() + L".zyr");

    const double ratio = Median(whole) / Median(consoleRuns);
    std::printf("\nmedians of %d runs, in ms (ZYR.exe's from the confirming Enter)\n", runs);
    std::printf("  %-44s %8.0f\n", "confirm -> key dialog hidden", Median(hidden));
    std::printf("  %-44s %8.0f\n", "confirm -> progress window shown", Median(shown));
    std::printf("  %-44s %8.0f   goal <= %.0f: %s\n", "confirm -> first byte written",
                Median(confirmToFirst), kConfirmGoalMs,
                Verdict(Median(confirmToFirst) <= kConfirmGoalMs));
    std::printf("  %-44s %8.0f   goal <= %.0f: %s\n", "output complete -> process ended",
                Median(outputToEnd), kEndGoalMs, Verdict(Median(outputToEnd) <= kEndGoalMs));
    const std::string answers = "longest of " + std::to_string(asked) + " answers to a message";
    std::printf("  %-44s %8.1f   goal <= %.0f: %s\n", answers.c_str(), longestAnswer, kAnswerGoalMs,
                Verdict(longestAnswer <= kAnswerGoalMs));
    std::printf("  %-44s %8.0f\n", "ZYR.exe whole run", Median(whole));
    std::printf("  %-44s %8.0f\n", "zyrcli.exe encrypt", Median(consoleRuns));
    std::printf("  %-44s %8.2f   goal <= %.2f: %s\n", "ratio ZYR.exe / zyrcli.exe", ratio,
                kRatioGoal, Verdict(ratio <= kRatioGoal));
    return 0;
}
