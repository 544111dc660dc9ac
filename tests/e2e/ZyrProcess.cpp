// The driver: CreateProcessW, EnumWindows over the child's windows, WM_COMMAND IDOK on its boxes.
#include "ZyrProcess.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Generous: only a hang takes this long; the outcome never depends on timing.
constexpr DWORD kLongestRunMs = 120000;
constexpr DWORD kPollMs = 50;
constexpr int kMessageTextId = 0xFFFF; // the static text control of a message box

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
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

HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
    Search search{processId, className, nullptr};
    ::EnumWindows(&FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND window) {
    wchar_t text[8192] = {};
    ::GetWindowTextW(window, text, 8192);
    return text;
}

PROCESS_INFORMATION Start(const std::filesystem::path& program, const std::wstring& argumentText) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!argumentText.empty()) {
        commandLine += L" " + argumentText;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::wstring folder = program.parent_path().wstring();
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &process)) {
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    }
    return process;
}

void Close(PROCESS_INFORMATION& process) {
    if (process.hThread != nullptr) {
        ::CloseHandle(process.hThread);
    }
    if (process.hProcess != nullptr) {
        ::CloseHandle(process.hProcess);
    }
    process = PROCESS_INFORMATION{};
}

} // namespace

void TypeInto(HWND dialog, int controlId, std::wstring_view text, bool enter) {
    const HWND field = ::GetDlgItem(dialog, controlId);
    for (const wchar_t character : text) {
        ::PostMessageW(field, WM_CHAR, character, 1);
    }
    if (enter) {
        ::PostMessageW(field, WM_CHAR, VK_RETURN, 1);
    }
}

KeyDialogAction EnterPassPhrase(std::wstring passPhrase) {
    return [passPhrase](HWND dialog, const std::wstring& className) {
        if (className == L"ZYR.frmKeyDirect") {
            TypeInto(dialog, kTxtKeyDirectId, passPhrase, true);
            return;
        }
        TypeInto(dialog, kTxtKey0Id, passPhrase, false);
        TypeInto(dialog, kTxtKey1Id, passPhrase, true);
    };
}

ProgramOutcome RunProgram(const std::filesystem::path& program, const std::wstring& argumentText,
                          const KeyDialogAction& onKeyDialog) {
    PROCESS_INFORMATION process = Start(program, argumentText);
    ProgramOutcome outcome;
    std::vector<HWND> dialogsSeen;
    for (DWORD waited = 0; waited < kLongestRunMs; waited += kPollMs) {
        if (::WaitForSingleObject(process.hProcess, kPollMs) == WAIT_OBJECT_0) {
            outcome.ended = true;
            break;
        }
        const HWND box = FindProcessWindow(process.dwProcessId, L"#32770");
        if (box == nullptr) {
            for (const wchar_t* className : {L"ZYR.frmKey", L"ZYR.frmKeyDirect"}) {
                const HWND dialog = FindProcessWindow(process.dwProcessId, className);
                if (dialog == nullptr ||
                    std::find(dialogsSeen.begin(), dialogsSeen.end(), dialog) != dialogsSeen.end()) {
                    continue;
                }
                dialogsSeen.push_back(dialog);
                outcome.keyDialogs.emplace_back(className);
                if (onKeyDialog) {
                    onKeyDialog(dialog, className);
                } else {
                    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
                }
            }
            continue;
        }
        const HWND textControl = ::GetDlgItem(box, kMessageTextId);
        outcome.messages.push_back({WindowText(box), textControl ? WindowText(textControl) : L""});
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
        // Each box is counted once: wait until it is gone before looking for the next.
        while (::IsWindow(box) && waited < kLongestRunMs &&
               ::WaitForSingleObject(process.hProcess, kPollMs) == WAIT_TIMEOUT) {
            waited += kPollMs;
        }
    }
    if (!outcome.ended) {
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, kLongestRunMs);
    }
    ::GetExitCodeProcess(process.hProcess, &outcome.exitCode);
    Close(process);
    return outcome;
}

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::wstring& argumentText)
    : m_process(Start(program, argumentText)) {}

RunningProgram::~RunningProgram() {
    if (m_process.hProcess != nullptr &&
        ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, kLongestRunMs);
    }
    Close(m_process);
}

HWND RunningProgram::WaitForWindow(const wchar_t* className) {
    for (DWORD waited = 0; waited < kLongestRunMs; waited += kPollMs) {
        if (const HWND window = FindProcessWindow(m_process.dwProcessId, className)) {
            return window;
        }
        if (::WaitForSingleObject(m_process.hProcess, kPollMs) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

bool RunningProgram::WaitForEnd(DWORD& exitCode) {
    const bool ended = ::WaitForSingleObject(m_process.hProcess, kLongestRunMs) == WAIT_OBJECT_0;
    if (!ended) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, kLongestRunMs);
    }
    ::GetExitCodeProcess(m_process.hProcess, &exitCode);
    return ended;
}
