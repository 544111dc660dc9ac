// Drives a copy of ZYR.exe from outside: starts it with an argument text or a whole command line
// (or takes one started elsewhere), reads and confirms every message box it shows, and reports the
// boxes and the exit code.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct MessageSeen {
    std::wstring title;
    std::wstring text;
};

struct ProgramOutcome {
    std::vector<MessageSeen> messages;
    std::vector<std::wstring> keyDialogs; // window classes of the key dialogs that appeared
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false; // false: the program did not end on its own and was stopped
};

// What the driver does with a key dialog when it first appears; by default it closes it.
using KeyDialogAction = std::function<void(HWND dialog, const std::wstring& className)>;

// Starts the program and waits for it to end, pressing OK on each message box.
ProgramOutcome RunProgram(const std::filesystem::path& program, const std::wstring& argumentText,
                          const KeyDialogAction& onKeyDialog = {});

// Starts exactly this command line, the program named by its first part as the shell does for a
// file type's command, in the given current folder, and drives it like RunProgram.
ProgramOutcome RunCommandLine(const std::wstring& commandLine, const std::filesystem::path& folder,
                              const KeyDialogAction& onKeyDialog = {});

// Drives, like RunProgram, a copy of the program that someone else started.
ProgramOutcome DriveProcess(DWORD processId, const KeyDialogAction& onKeyDialog = {});

// Types the text into the dialog's child control with that id, one WM_CHAR a character, then Enter
// when asked.
void TypeInto(HWND dialog, int controlId, std::wstring_view text, bool enter);

// The control ids of the key fields, as the dialogs number them.
inline constexpr int kTxtKey0Id = 104;
inline constexpr int kTxtKey1Id = 107;
inline constexpr int kTxtKeyDirectId = 102;
// The language chooser's list and confirm button.
inline constexpr int kCboSprachenId = 101;
inline constexpr int kCmdSpracheSetId = 102;

// A mouse click in the middle of a control, posted as the pointer would send it.
void ClickControl(HWND control);

// A driver action typing the pass phrase into whichever key dialog appears and confirming it.
KeyDialogAction EnterPassPhrase(std::wstring passPhrase);

// A program left running: its main window can be looked at and closed.
class RunningProgram {
  public:
    RunningProgram(const std::filesystem::path& program, const std::wstring& argumentText);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The first visible top-level window of the given class, waiting for it to appear.
    HWND WaitForWindow(const wchar_t* className);
    // A top-level window of the given class, visible or not, as it is now; null when there is none.
    HWND FindWindowNow(const wchar_t* className) const;
    // Waits for the next message box, reads it and presses OK; nothing when the program ends first.
    std::optional<MessageSeen> AnswerMessage();
    // Waits for the end; stops the program and returns false when it does not end.
    bool WaitForEnd(DWORD& exitCode);
    DWORD ProcessId() const { return m_process.dwProcessId; }

  private:
    PROCESS_INFORMATION m_process{};
};
