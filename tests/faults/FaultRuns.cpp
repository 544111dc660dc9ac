// zyrcli.exe is started with its standard streams in files and its pass phrase in a file; the
// engine is the run's worker with the program's destroying of sources, as a drop starts it.
// The cipher's header comes before <windows.h>, whose EncryptFile macro would rename its operation.
#include "core/crypto/clsTwofish.h"

#include "ChildStart_win.h"
#include "FaultFiles.h"
#include "FaultRuns.h"

#include "base/WinHandles.h"
#include "core/runs/RunJob.h"
#include "parts/services/modDestroyFile.h"

#include <algorithm>
#include <stdexcept>
#include <windows.h>
// After <windows.h>, which it needs.
#include <psapi.h>

namespace fs = std::filesystem;

namespace {

fs::path BesideThisProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    // A path too long for the buffer is cut and its length returned as MAX_PATH, so that value
    // counts as a failure just like 0.
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        throw std::runtime_error("GetModuleFileNameW failed");
    }
    return fs::path(std::wstring(self, length)).parent_path() / name;
}

// The folder's name is fixed, so each zyrcli run reuses the files of the one before, and two runs
// must not overlap.
fs::path Scratch() {
    const auto folder = fs::temp_directory_path() / "zyr-faults-scratch";
    fs::create_directories(folder);
    return folder;
}

std::wstring CommandLineFor(const RunRequest& request, const fs::path& passPhraseFile) {
    std::wstring line = QuotedArgument(BesideThisProgram(L"zyrcli.exe").wstring());
    line += request.way == Way::Encrypt ? L" encrypt -q" : L" decrypt -q";
    line += L" --passphrase-file " + QuotedArgument(passPhraseFile.wstring());
    if (request.deleteSources) {
        line += L" --delete";
    }
    if (request.force) {
        line += L" --force";
    }
    if (request.output) {
        line += L" -o " + QuotedArgument(request.output->wstring());
    }
    // By the usual convention what follows "--" is a file name even when it begins with a dash, so
    // new options have to be added above this line.
    line += L" --";
    for (const auto& item : request.items) {
        line += L" " + QuotedArgument(item.wstring());
    }
    return line;
}

std::size_t PeakMemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // 0 stands for "unknown": ZyrcliRun::Wait then keeps its larger earlier reading, and a case
    // can tell that nothing was measured.
    if (!::GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}

// Runs the job inside the test process; request.force and request.output play no part here. The
// job is waited for before its events are taken, because success is assumed at first and only a
// Failed event turns it into exit code 1.
RunOutcome RunEngine(const RunRequest& request) {
    RunPlan plan;
    plan.direction = request.way == Way::Encrypt ? RunDirection::Encrypt : RunDirection::Decrypt;
    for (const auto& item : request.items) {
        plan.sources.push_back(item.wstring());
    }
    plan.destroySources = request.deleteSources;
    plan.afterOutputWritten = request.afterOutputWritten;
    // As the program's runs destroy a source, a read-only one as well.
    plan.destroy = [](const std::wstring& source, const FileIdentity& processed) {
        static_cast<void>(DestroyFile(source, processed));
    };
    const std::string text = kPassPhraseText;
    RunJob job(std::move(plan), PassPhrase::FromText(std::wstring(text.begin(), text.end())),
               [] {});
    job.Start();
    job.Wait();
    RunOutcome outcome;
    outcome.succeeded = true;
    for (const auto& event : job.TakeEvents()) {
        if (event.kind == RunEvent::Kind::Failed) {
            outcome.succeeded = false;
            outcome.exitCode = 1;
            outcome.failureKind = event.error.kind;
            outcome.report =
                "entry " + std::to_string(event.index) + " failed (" + event.error.source + ")";
        }
    }
    // This peak covers the whole test process since its start, so memory used by earlier cases
    // counts as well.
    outcome.peakMemory = PeakMemoryOf(::GetCurrentProcess());
    return outcome;
}

} // namespace

const char* NameOf(Tool tool) {
    return tool == Tool::Zyrcli ? "zyrcli" : "engine";
}

struct ZyrcliRun::Process {
    fs::path errPath;
    UniqueFile in, out, err;
    UniqueKernelHandle process, thread;
};

// The files are written and opened before the child starts: it gets the pass phrase by path and
// its three streams as inherited handles, which is why CreateProcessW is called with TRUE.
// m_process owns the handles until Wait or the destructor lets them go.
ZyrcliRun::ZyrcliRun(const RunRequest& request) : m_process(new Process) {
    const auto scratch = Scratch();
    const auto passPhraseFile = scratch / "passphrase.txt";
    WriteBytes(passPhraseFile, std::string(kPassPhraseText) + "\n");
    // An empty input file gives a tool that reads standard input an end of file at once instead of
    // a wait.
    WriteBytes(scratch / "stdin", "");
    m_process->errPath = scratch / "stderr";
    m_process->in = InheritableFile(scratch / "stdin", false);
    m_process->out = InheritableFile(scratch / "stdout", true);
    m_process->err = InheritableFile(m_process->errPath, true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = m_process->in.get();
    startup.hStdOutput = m_process->out.get();
    startup.hStdError = m_process->err.get();
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into its command line, so it gets a modifiable string.
    std::wstring commandLine = CommandLineFor(request, passPhraseFile);
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &started)) {
        // No destructor runs for an object whose constructor throws, so the struct is freed here.
        delete m_process;
        throw std::runtime_error("cannot start zyrcli.exe: " + std::to_string(::GetLastError()));
    }
    m_process->process.reset(started.hProcess);
    m_process->thread.reset(started.hThread);
}

ZyrcliRun::~ZyrcliRun() {
    // Closing the handles does not end the child; a run dropped without Wait goes on by itself.
    delete m_process;
}

RunOutcome ZyrcliRun::Wait() {
    RunOutcome outcome;
    // The system tells another process's memory only while it runs, so it is asked throughout.
    // A tool that hangs fails its case after two minutes instead of holding the suite.
    for (int waited = 0;; waited += 50) {
        // Asked before each wait, so a short run gets at least one try. The reading is itself a
        // peak; the maximum keeps it when a later call yields 0.
        outcome.peakMemory = std::max(outcome.peakMemory, PeakMemoryOf(m_process->process.get()));
        if (::WaitForSingleObject(m_process->process.get(), 50) == WAIT_OBJECT_0) {
            break;
        }
        // Each round adds 50, so some 2,400 rounds pass first. The child is ended before the
        // throw, as it would otherwise keep working on the case's files.
        if (waited > 120000) {
            ::TerminateProcess(m_process->process.get(), 99);
            throw std::runtime_error("zyrcli.exe did not end within two minutes");
        }
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_process->process.get(), &code);
    outcome.exitCode = static_cast<int>(code);
    outcome.succeeded = code == 0;
    // This side's handle to the file is closed before the file is opened again for reading.
    m_process->err.reset();
    outcome.report = ReadBytes(m_process->errPath).value_or("");
    return outcome;
}

RunOutcome RunWith(Tool tool, const RunRequest& request) {
    if (tool == Tool::Engine) {
        return RunEngine(request);
    }
    ZyrcliRun run(request);
    return run.Wait();
}
