// zyrcli on a pseudo-terminal: the pass phrase is asked for without echo, twice when encrypting,
// and progress with a summary appears because standard error is a terminal. Ended at the prompt,
// the tool leaves the terminal with its echo on.
#include "CliFiles.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Plays the person at a fresh pseudo-terminal. A test alternates ReadUntil and Type, then calls
// Wait for the exit code. The master side stays open until the destructor, so Echoes still works
// after the program has ended.
class TerminalSession {
  public:
    TerminalSession(const fs::path& folder, std::vector<std::string> args) {
        // The program is looked for beside the running test binary, so the test's own working
        // directory does not matter.
        const auto program = fs::read_symlink("/proc/self/exe").parent_path() / "zyrcli";
        args.insert(args.begin(), program.string());
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change from here until
        // execv.
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // The child gets the terminal as its standard streams and as its controlling terminal;
        // without the latter a typed Ctrl+C would raise no signal.
        m_child = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_child < 0) {
            throw std::runtime_error("forkpty failed");
        }
        if (m_child == 0) {
            // Relative names in the arguments resolve in this folder. A failed step leaves by
            // _exit, so the forked copy of the test process runs no exit handlers and flushes no
            // inherited buffers.
            if (::chdir(folder.c_str()) != 0) {
                ::_exit(126);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // A test that an ASSERT ends early has not called Wait, so the child is reaped here; after
    // Wait m_child is -1 and this is skipped.
    ~TerminalSession() {
        if (m_child > 0) {
            Wait();
        }
        ::close(m_master);
    }

    // Reads what the terminal shows until `text` has appeared; false at the end of the output.
    bool ReadUntil(const std::string& text) {
        // A prompt may arrive split over several reads, so the search restarts at m_seen after
        // each one.
        while (m_shown.find(text, m_seen) == std::string::npos) {
            if (!ReadSome()) {
                return false;
            }
        }
        // Later calls find only what comes after this match: "Pass phrase: " found at offset 0
        // moves m_seen to 13.
        m_seen = m_shown.find(text, m_seen) + text.size();
        return true;
    }

    void Type(const std::string& text) {
        if (::write(m_master, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            throw std::runtime_error("write to the terminal failed");
        }
    }

    // Reads the rest of the output and returns the exit code.
    int Wait() {
        // Reading comes before waitpid because a child blocked on a full terminal buffer would
        // never exit.
        while (ReadSome()) {
        }
        int status = 0;
        ::waitpid(m_child, &status, 0);
        m_child = -1;
        // A program ended by a signal has no exit code and gives -1, which the signal cases
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Shown() const { return m_shown; }

    // Call this before Wait, which sets m_child to -1: kill takes that as every process it may
    // signal.
    void Signal(int signal) { ::kill(m_child, signal); }

    // The terminal's own setting, which outlives the program that changed it.
    bool Echoes() const {
        termios settings{};
        if (::tcgetattr(m_master, &settings) != 0) {
            throw std::runtime_error("tcgetattr on the terminal failed");
        }
        return (settings.c_lflag & ECHO) != 0;
    }

  private:
    bool ReadSome() {
        char buffer[256];
        for (;;) {
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Both an end of file and any error other than an interrupted read count as the end of
            // the output.
            if (got <= 0) {
                return false; // EIO once the child has closed the terminal
            }
            m_shown.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
    }

    int m_master = -1;
    pid_t m_child = -1;
    std::string m_shown;
    // Offset in m_shown just past the last text ReadUntil matched.
    std::size_t m_seen = 0;
};

TEST(Prompt, EncryptingAsksTwiceWithoutEcho) {
    ScratchFolder folder;
    CreateFiles(folder.Path(), {Plain("a.txt", "alpha")});
    TerminalSession session(folder.Path(), {"encrypt", "a.txt"});
    ASSERT_TRUE(session.ReadUntil("Pass phrase: ")) << session.Shown();
    session.Type(kPassPhrase + "\n");
    ASSERT_TRUE(session.ReadUntil("Pass phrase again: ")) << session.Shown();
    session.Type(kPassPhrase + "\n");
    EXPECT_EQ(session.Wait(), 0) << session.Shown();
    // The search covers the whole output, so an echo at either prompt fails the test.
    EXPECT_EQ(session.Shown().find(kPassPhrase), std::string::npos)
        << "echoed: " << session.Shown();
    EXPECT_NE(session.Shown().find("100%"), std::string::npos) << session.Shown();
    EXPECT_NE(session.Shown().find("1 file done, 0 failed"), std::string::npos) << session.Shown();
    EXPECT_EQ(CompareFiles(folder.Path(), {Plain("a.txt", "alpha"), Zyr("a.txt.zyr", "alpha")}),
              "");
}

TEST(Prompt, DifferentRepetitionWritesNothing) {
    ScratchFolder folder;
    CreateFiles(folder.Path(), {Plain("a.txt", "alpha")});
    TerminalSession session(folder.Path(), {"encrypt", "a.txt"});
    ASSERT_TRUE(session.ReadUntil("Pass phrase: "));
    session.Type(kPassPhrase + "\n");
    ASSERT_TRUE(session.ReadUntil("Pass phrase again: "));
    session.Type("Correct horse\n");
    EXPECT_EQ(session.Wait(), 2);
    EXPECT_NE(session.Shown().find("differ"), std::string::npos) << session.Shown();
    EXPECT_EQ(CompareFiles(folder.Path(), {Plain("a.txt", "alpha")}), "");
}

// Both absences are checked after Wait, when the output is complete; before that a late second
// prompt or percentage could be missed.
TEST(Prompt, DecryptingAsksOnceAndQuietShowsNoProgress) {
    ScratchFolder folder;
    CreateFiles(folder.Path(), {Zyr("a.txt.zyr", "alpha")});
    TerminalSession session(folder.Path(), {"decrypt", "-q", "a.txt.zyr"});
    ASSERT_TRUE(session.ReadUntil("Pass phrase: "));
    session.Type(kPassPhrase + "\n");
    EXPECT_EQ(session.Wait(), 0) << session.Shown();
    EXPECT_EQ(session.Shown().find("again"), std::string::npos) << session.Shown();
    EXPECT_EQ(session.Shown().find("%"), std::string::npos) << session.Shown();
    EXPECT_EQ(session.Shown().find(kPassPhrase), std::string::npos) << session.Shown();
    EXPECT_EQ(CompareFiles(folder.Path(), {Zyr("a.txt.zyr", "alpha"), Plain("a.txt", "alpha")}),
              "");
}

// Four characters are refused with exit code 2, the same as for a repetition that differs, and no
// container appears.
TEST(Prompt, TooShortPassPhraseOnTheTerminal) {
    ScratchFolder folder;
    CreateFiles(folder.Path(), {Plain("a.txt", "alpha")});
    TerminalSession session(folder.Path(), {"encrypt", "a.txt"});
    ASSERT_TRUE(session.ReadUntil("Pass phrase: "));
    session.Type("abcd\n");
    EXPECT_EQ(session.Wait(), 2);
    EXPECT_EQ(CompareFiles(folder.Path(), {Plain("a.txt", "alpha")}), "");
}

TEST(Prompt, EndedAtThePromptTheTerminalEchoesAgain) {
    const struct {
        const char* how;
        void (*end)(TerminalSession&);
    } cases[] = {
        {"Ctrl+C typed", [](TerminalSession& s) { s.Type("\x03"); }},
        {"SIGTERM", [](TerminalSession& s) { s.Signal(SIGTERM); }},
        {"SIGHUP", [](TerminalSession& s) { s.Signal(SIGHUP); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ScratchFolder folder;
        CreateFiles(folder.Path(), {Plain("a.txt", "alpha")});
        TerminalSession session(folder.Path(), {"encrypt", "a.txt"});
        ASSERT_TRUE(session.ReadUntil("Pass phrase: ")) << session.Shown();
        // Without this check, an echo that was never switched off would also pass the check at the
        // end.
        ASSERT_FALSE(session.Echoes()) << "the prompt should hide what is typed";
        // No newline follows, so the program is still waiting for the line when it is ended.
        session.Type("half a pass");
        c.end(session);
        // The program must die by the signal, not catch it and exit with a code of its own.
        EXPECT_EQ(session.Wait(), -1) << "not ended by the signal: " << session.Shown();
        EXPECT_TRUE(session.Echoes());
        EXPECT_EQ(CompareFiles(folder.Path(), {Plain("a.txt", "alpha")}), "");
    }
}

TEST(Prompt, TheProgressLineShowsControlCharactersInANameEscaped) {
    ScratchFolder folder;
    // Shown raw, this name would clear the terminal's line and move the cursor to its start. The
    // escaped form is looked for below as plain text, with backslashes.
    CreateFiles(folder.Path(), {Plain("a\x1b[2K\rb.txt", "alpha")});
    TerminalSession session(folder.Path(), {"encrypt", "a\x1b[2K\rb.txt"});
    ASSERT_TRUE(session.ReadUntil("Pass phrase: "));
    session.Type(kPassPhrase + "\n");
    ASSERT_TRUE(session.ReadUntil("Pass phrase again: "));
    session.Type(kPassPhrase + "\n");
    EXPECT_EQ(session.Wait(), 0) << session.Shown();
    EXPECT_NE(session.Shown().find("100%"), std::string::npos) << session.Shown();
    EXPECT_NE(session.Shown().find("a\\x1b[2K\\rb.txt"), std::string::npos) << session.Shown();
    EXPECT_EQ(session.Shown().find('\x1b'), std::string::npos) << session.Shown();
}

} // namespace
