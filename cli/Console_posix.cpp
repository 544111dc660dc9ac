// The console on Linux: file descriptors 0 and 2, termios for reading without echo.
#include "cli/Console.h"

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

// The settings from before the open hidden prompt; read by the signal handler, so set before the
// flag and only while it is clear.
termios g_settingsBeforePrompt{};
volatile std::sig_atomic_t g_promptOpen = 0;

// Echo off for its lifetime; the flag goes up before echo goes off, so a signal at any point
// between finds the settings to put back.
class HiddenEcho {
  public:
    HiddenEcho() {
        if (::tcgetattr(STDIN_FILENO, &g_settingsBeforePrompt) != 0) {
            return;
        }
        termios hidden = g_settingsBeforePrompt;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        hidden.c_lflag |= ECHONL;
        g_promptOpen = 1;
        m_hidden = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
        if (!m_hidden) {
            g_promptOpen = 0;
        }
    }
    ~HiddenEcho() {
        if (m_hidden) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_settingsBeforePrompt);
            g_promptOpen = 0;
        }
    }
    HiddenEcho(const HiddenEcho&) = delete;
    HiddenEcho& operator=(const HiddenEcho&) = delete;

    bool Hidden() const { return m_hidden; }

  private:
    bool m_hidden = false;
};

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return; // nowhere left to report to
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::optional<SecureBytes> ReadLine(int fd, std::size_t limit) {
    SecureBytes line;
    while (line.size() < limit) {
        char byte = 0;
        const ssize_t got =
            ::read(fd, &byte, 1); // one byte at a time: nothing after the line is consumed
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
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

} // namespace

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void WriteStandardOutput(std::string_view text) {
    WriteAll(STDOUT_FILENO, text);
}

void WriteStandardError(std::string_view text) {
    WriteAll(STDERR_FILENO, text);
}

std::optional<SecureBytes> ReadStandardInputLine(std::size_t limit) {
    return ReadLine(STDIN_FILENO, limit);
}

std::optional<SecureBytes> PromptHidden(std::string_view prompt, std::size_t limit) {
    const HiddenEcho hidden;
    if (!hidden.Hidden()) {
        return std::nullopt;
    }
    // The prompt appears only once echo is off, so nothing typed after it can be shown.
    WriteStandardError(prompt);
    return ReadLine(STDIN_FILENO, limit);
}

void RestoreTerminal() {
    if (g_promptOpen != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_settingsBeforePrompt);
    }
}
