// Drives a copy of ZYR.exe from outside: starts it with an argument text, reads and confirms every
// message box it shows, and reports the boxes and the exit code.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

struct MessageSeen {
    std::wstring title;
    std::wstring text;
};

struct ProgramOutcome {
    std::vector<MessageSeen> messages;
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false; // false: the program did not end on its own and was stopped
};

// Starts the program and waits for it to end, pressing OK on each message box.
ProgramOutcome RunProgram(const std::filesystem::path& program, const std::wstring& argumentText);

// A program left running: its main window can be looked at and closed.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::wstring& argumentText);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The first visible top-level window of the given class, waiting for it to appear.
    HWND WaitForWindow(const wchar_t* className);
    // Waits for the end; stops the program and returns false when it does not end.
    bool WaitForEnd(DWORD& exitCode);

private:
    PROCESS_INFORMATION m_process{};
};
