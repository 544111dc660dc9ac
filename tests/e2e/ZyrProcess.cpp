// The driver: CreateProcessW, EnumWindows over the child's windows, WM_COMMAND IDOK on its boxes.
#include "ZyrProcess.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Generous: only a hang takes this long; the outcome never depends on timing.
constexpr DWORD kLongestRunMs = 120000;
// Both the pause between looks and the unit in which the loops below count time: 120000 ms make
// 2400 steps. Time spent outside the waits is not counted.
constexpr DWORD kPollMs = 50;
constexpr int kMessageTextId = 0xFFFF; // the static text control of a message box

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
    // False lets hidden windows match too.
    bool visibleOnly;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    // The owner test matters most for "#32770", the system's class for dialog boxes, which other
    // programs may be showing at the same time.
    if (owner == search->processId && (!search->visibleOnly || ::IsWindowVisible(window)) &&
        ::lstrcmpW(className, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, bool visibleOnly = true) {
    Search search{processId, className, nullptr, visibleOnly};
    ::EnumWindows(&FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND window) {
    wchar_t text[8192] = {};
    ::GetWindowTextW(window, text, 8192);
    return text;
}

// The quotes keep a path with spaces together as the first argument; argumentText is appended as
// it stands, so the caller quotes inside it. The program's own folder becomes its current
// directory. The caller owns both returned handles and gives them to Close.
PROCESS_INFORMATION Start(const std::filesystem::path& program, const std::wstring& argumentText) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!argumentText.empty()) {
        commandLine += L" " + argumentText;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::wstring folder = program.parent_path().wstring();
    // CreateProcessW may write into the command line, hence the modifiable buffer of a local
    // string.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &process)) {
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    }
    return process;
}

MessageSeen ReadAndConfirm(HWND box) {
    const HWND textControl = ::GetDlgItem(box, kMessageTextId);
    // Read before OK is posted, since the box and its text may be gone right afterwards. Posting
    // does not wait for the box to react, so callers wait for it to disappear; otherwise the next
    // look could find the same box again.
    MessageSeen seen{WindowText(box), textControl ? WindowText(textControl) : L""};
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    return seen;
}

void Close(PROCESS_INFORMATION& process) {
    if (process.hThread != nullptr) {
        ::CloseHandle(process.hThread);
    }
    if (process.hProcess != nullptr) {
        ::CloseHandle(process.hProcess);
    }
    // Cleared handles make a second call do nothing.
    process = PROCESS_INFORMATION{};
}

// Watches the process until it ends, pressing OK on each message box and handing each key dialog to
// the action once; a process that does not end in time is stopped. The handle stays the caller's.
ProgramOutcome Drive(HANDLE process, DWORD processId, const KeyDialogAction& onKeyDialog) {
    ProgramOutcome outcome;
    // A key dialog stays visible while it works through the posted input, so later polls find it
    // again; without this list it would get the pass phrase twice.
    std::vector<HWND> dialogsSeen;
    for (DWORD waited = 0; waited < kLongestRunMs; waited += kPollMs) {
        // This wait is also the polling pause, and it returns at once when the process ends.
        if (::WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0) {
            outcome.ended = true;
            break;
        }
        // Message boxes come first: key dialogs are looked for only in a round that finds no box,
        // so an action does not type into a dialog while a box found in that round awaits its
        // answer.
        const HWND box = FindProcessWindow(processId, L"#32770");
        if (box == nullptr) {
            for (const wchar_t* className : {L"ZYR.frmKey", L"ZYR.frmKeyDirect"}) {
                const HWND dialog = FindProcessWindow(processId, className);
                if (dialog == nullptr || std::find(dialogsSeen.begin(), dialogsSeen.end(),
                                                   dialog) != dialogsSeen.end()) {
                    continue;
                }
                dialogsSeen.push_back(dialog);
                // Noted before the action runs, and also when there is no action and the dialog is
                // merely closed.
                outcome.keyDialogs.emplace_back(className);
                if (onKeyDialog) {
                    onKeyDialog(dialog, className);
                } else {
                    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
                }
            }
            continue;
        }
        outcome.messages.push_back(ReadAndConfirm(box));
        // Each box is counted once: wait until it is gone before looking for the next.
        while (::IsWindow(box) && waited < kLongestRunMs &&
               ::WaitForSingleObject(process, kPollMs) == WAIT_TIMEOUT) {
            // Counts against the same limit as the outer loop, so a box that stays open cannot
            // prolong the run; one that takes three steps to close uses up 150 ms.
            waited += kPollMs;
        }
    }
    // Termination is asynchronous, so the process is waited for before its exit code is read;
    // until then the code would be STILL_ACTIVE. A stopped run is told by ended being false, not
    // by the 99 alone.
    if (!outcome.ended) {
        ::TerminateProcess(process, 99);
        ::WaitForSingleObject(process, kLongestRunMs);
    }
    ::GetExitCodeProcess(process, &outcome.exitCode);
    return outcome;
}

} // namespace

void ClickControl(HWND control) {
    RECT client{};
    ::GetClientRect(control, &client);
    // The client rectangle starts at 0,0, so right and bottom are its width and height: a control
    // of 80 by 24 is clicked at 40,12.
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::PostMessageW(control, WM_LBUTTONUP, 0, middle);
}

void TypeInto(HWND dialog, int controlId, std::wstring_view text, bool enter) {
    // GetDlgItem looks only at direct children, so the field must lie immediately in the dialog.
    // The characters are posted straight to it, which needs neither focus nor foreground, and they
    // arrive in the order posted, with Return last.
    const HWND field = ::GetDlgItem(dialog, controlId);
    for (const wchar_t character : text) {
        ::PostMessageW(field, WM_CHAR, character, 1);
    }
    if (enter) {
        ::PostMessageW(field, WM_CHAR, VK_RETURN, 1);
    }
}

KeyDialogAction EnterPassPhrase(std::wstring passPhrase) {
    // Captures its own copy of the text, so the action may outlive the argument.
    return [passPhrase](HWND dialog, const std::wstring& className) {
        if (className == L"ZYR.frmKeyDirect") {
            TypeInto(dialog, kTxtKeyDirectId, passPhrase, true);
            return;
        }
        // Return follows only the second field, when the input for both is already queued.
        TypeInto(dialog, kTxtKey0Id, passPhrase, false);
        TypeInto(dialog, kTxtKey1Id, passPhrase, true);
    };
}

ProgramOutcome RunProgram(const std::filesystem::path& program, const std::wstring& argumentText,
                          const KeyDialogAction& onKeyDialog) {
    PROCESS_INFORMATION process = Start(program, argumentText);
    ProgramOutcome outcome = Drive(process.hProcess, process.dwProcessId, onKeyDialog);
    Close(process);
    return outcome;
}

ProgramOutcome RunCommandLine(const std::wstring& commandLine, const std::filesystem::path& folder,
                              const KeyDialogAction& onKeyDialog) {
    // A copy, because CreateProcessW may change the buffer. With no program name passed, the
    // system takes the program from the start of this line, so a path with spaces must be quoted
    // there.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::wstring current = folder.wstring();
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          current.c_str(), &startup, &process)) {
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    }
    ProgramOutcome outcome = Drive(process.hProcess, process.dwProcessId, onKeyDialog);
    Close(process);
    return outcome;
}

ProgramOutcome DriveProcess(DWORD processId, const KeyDialogAction& onKeyDialog) {
    // Each right serves a step of Drive: waiting for the end, stopping an overdue run and reading
    // the exit code.
    const HANDLE process = ::OpenProcess(
        SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        throw std::runtime_error("OpenProcess failed: " + std::to_string(::GetLastError()));
    }
    ProgramOutcome outcome = Drive(process, processId, onKeyDialog);
    ::CloseHandle(process);
    return outcome;
}

// If the start fails, the exception leaves the initializer and no object exists, so the destructor
// does not run.
RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::wstring& argumentText)
    : m_process(Start(program, argumentText)) {}

RunningProgram::~RunningProgram() {
    // A wait of 0 ms only asks whether the process still runs; one that has ended keeps its own
    // exit code.
    if (m_process.hProcess != nullptr &&
        ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, kLongestRunMs);
    }
    Close(m_process);
}

HWND RunningProgram::WaitForWindow(const wchar_t* className) {
    for (DWORD waited = 0; waited < kLongestRunMs; waited += kPollMs) {
        // Looks before it waits, so a window already shown is returned without delay. Null means
        // that the program ended first or the limit passed.
        if (const HWND window = FindProcessWindow(m_process.dwProcessId, className)) {
            return window;
        }
        if (::WaitForSingleObject(m_process.hProcess, kPollMs) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

HWND RunningProgram::FindWindowNow(const wchar_t* className) const {
    // A single look without waiting, which also finds windows that exist but are hidden.
    return FindProcessWindow(m_process.dwProcessId, className, false);
}

std::optional<MessageSeen> RunningProgram::AnswerMessage() {
    for (DWORD waited = 0; waited < kLongestRunMs; waited += kPollMs) {
        if (const HWND box = FindProcessWindow(m_process.dwProcessId, L"#32770")) {
            const MessageSeen seen = ReadAndConfirm(box);
            // Returning only once the box is gone keeps the next call from reporting the same one
            // again. The loop also stops when the program ends or the limit is reached.
            while (::IsWindow(box) && waited < kLongestRunMs &&
                   ::WaitForSingleObject(m_process.hProcess, kPollMs) == WAIT_TIMEOUT) {
                waited += kPollMs;
            }
            return seen;
        }
        if (::WaitForSingleObject(m_process.hProcess, kPollMs) == WAIT_OBJECT_0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool RunningProgram::WaitForEnd(DWORD& exitCode) {
    // On false the program was stopped here and exitCode is normally 99. The handles stay open
    // either way, until the destructor closes them.
    const bool ended = ::WaitForSingleObject(m_process.hProcess, kLongestRunMs) == WAIT_OBJECT_0;
    if (!ended) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, kLongestRunMs);
    }
    ::GetExitCodeProcess(m_process.hProcess, &exitCode);
    return ended;
}
