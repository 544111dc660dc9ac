// The console on Windows: a real console is read and written in wide characters; redirected
// streams carry UTF-8 bytes.
#include "cli/Console.h"

#include "core/common/Utf8.h"

#include <atomic>
#include <string>
#include <windows.h>

namespace {

// The input mode from before the open hidden prompt; the console control handler reads it from
// its own thread, so it is set before the flag goes up.
DWORD g_modeBeforePrompt = 0;
std::atomic<bool> g_promptOpen{false};

// Echo off on the console input for its lifetime: the console keeps its mode after the process
// ends, so the mode is put back on every way out, and by RestoreTerminal when the tool is ended.
class HiddenEcho {
  public:
    explicit HiddenEcho(HANDLE input) : m_input(input) {
        if (!GetConsoleMode(input, &g_modeBeforePrompt)) {
            return;
        }
        g_promptOpen = true;
        m_hidden = SetConsoleMode(input, (g_modeBeforePrompt | ENABLE_LINE_INPUT) &
                                             ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
        if (!m_hidden) {
            g_promptOpen = false;
        }
    }
    ~HiddenEcho() {
        if (m_hidden) {
            SetConsoleMode(m_input, g_modeBeforePrompt);
            g_promptOpen = false;
        }
    }
    HiddenEcho(const HiddenEcho&) = delete;
    HiddenEcho& operator=(const HiddenEcho&) = delete;

    bool Hidden() const { return m_hidden; }

  private:
    HANDLE m_input;
    bool m_hidden = false;
};

// Whole characters at a time, so each converted piece fits in the string's own storage and no
// growing buffer leaves a copy of the text behind.
SecureBytes Utf8Of(const SecureText::String& wide) {
    SecureBytes utf8;
    for (std::size_t i = 0; i < wide.size();) {
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() &&
                          wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
        const std::size_t units = pair ? 2 : 1;
        std::string piece = ToUtf8(std::wstring_view(wide.data() + i, units));
        utf8.insert(utf8.end(), piece.begin(), piece.end());
        SecureWipe(piece.data(), piece.capacity());
        i += units;
    }
    return utf8;
}

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

void WriteTo(DWORD which, std::string_view text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return; // nowhere to report to
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const auto wide = FromUtf8(text).value_or(L"?");
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

} // namespace

bool StandardInputIsTerminal() {
    return IsConsole(STD_INPUT_HANDLE);
}

bool StandardErrorIsTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

void WriteStandardOutput(std::string_view text) {
    WriteTo(STD_OUTPUT_HANDLE, text);
}

void WriteStandardError(std::string_view text) {
    WriteTo(STD_ERROR_HANDLE, text);
}

std::optional<SecureBytes> ReadStandardInputLine(std::size_t limit) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    SecureBytes line;
    while (line.size() < limit) {
        char byte = 0;
        DWORD got = 0;
        // One byte at a time: nothing after the line is consumed.
        if (!ReadFile(input, &byte, 1, &got, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) {
                return line; // the writer closed the pipe: the end of the input
            }
            return std::nullopt;
        }
        if (got == 0) {
            return line;
        }
        line.push_back(static_cast<std::uint8_t>(byte));
        if (byte == '\n') {
            return line;
        }
    }
    return line;
}

std::optional<SecureBytes> PromptHidden(std::string_view prompt, std::size_t limit) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    SecureText::String wide;
    bool ok = true;
    {
        const HiddenEcho hidden(input);
        if (!hidden.Hidden()) {
            return std::nullopt;
        }
        WriteStandardError(prompt);
        for (;;) {
            wchar_t piece[64];
            DWORD got = 0;
            if (!ReadConsoleW(input, piece, 64, &got, nullptr)) {
                ok = false;
                break;
            }
            wide.append(piece, got);
            SecureWipe(piece, sizeof piece);
            // A character takes at least one byte of UTF-8, so past the limit the line is too
            // long.
            if (got == 0 || wide.find(L'\n') != SecureText::String::npos || wide.size() > limit) {
                break;
            }
        }
    }
    WriteStandardError("\n"); // the line end the user typed was not echoed
    auto line = ok ? std::optional<SecureBytes>(Utf8Of(wide)) : std::nullopt;
    // A short line sits in the string itself, where the allocator's wiping does not reach.
    SecureWipe(wide.data(), wide.capacity() * sizeof(wchar_t));
    return line;
}

void RestoreTerminal() {
    if (g_promptOpen) {
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), g_modeBeforePrompt);
    }
}
