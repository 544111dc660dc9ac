// Command-line parsing over a table: options anywhere, "--", values, and what is a usage error.
#include "cli/Options.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Takes each word's bytes as UTF-8: a path built from char8_t text is decoded as UTF-8 on every
// platform, while one built from plain char would follow the platform's narrow encoding. The
// tables use it both for the words handed to ParseOptions and for the paths expected back.
std::vector<fs::path> Args(std::initializer_list<const char*> words) {
    std::vector<fs::path> args;
    for (const char* word : words) {
        // The named copy gives the next line a begin and an end from one string, from which each
        // char becomes one char8_t.
        const std::string text(word);
        args.emplace_back(std::u8string(text.begin(), text.end()));
    }
    return args;
}

// Rows fill this by position, so the three trailing flags must stay in the order deleteSources,
// force, quiet: a swap would still compile and check the wrong option.
struct Accepted {
    std::vector<fs::path> args;
    Command command;
    std::vector<fs::path> paths;
    // Empty means the option was not given.
    std::optional<fs::path> output;
    std::optional<fs::path> passPhraseFile;
    bool deleteSources, force, quiet;
};

TEST(Options, AcceptedCommandLines) {
    // The last row shows that a value is taken as it stands: -o consumes "-q", so the output is
    // the path "-q" and quiet stays false. In the --help row, the unknown --bogus after it no
    // longer matters.
    const std::vector<Accepted> table = {
        {Args({"encrypt", "a"}), Command::Encrypt, Args({"a"}), {}, {}, false, false, false},
        {Args({"--force", "decrypt", "a", "--delete", "b", "-q"}),
         Command::Decrypt,
         Args({"a", "b"}),
         {},
         {},
         true,
         true,
         true},
        {Args({"encrypt", "a", "-o", "x", "--passphrase-file", "p"}), Command::Encrypt, Args({"a"}),
         fs::path("x"), fs::path("p"), false, false, false},
        {Args({"encrypt", "--passphrase-file=p q", "a"}),
         Command::Encrypt,
         Args({"a"}),
         {},
         fs::path("p q"),
         false,
         false,
         false},
        {Args({"encrypt", "--passphrase-file", "-", "a"}),
         Command::Encrypt,
         Args({"a"}),
         {},
         fs::path("-"),
         false,
         false,
         false},
        {Args({"encrypt", "--", "-q", "--force"}),
         Command::Encrypt,
         Args({"-q", "--force"}),
         {},
         {},
         false,
         false,
         false},
        {Args({"encrypt", "-", "--quiet"}),
         Command::Encrypt,
         Args({"-"}),
         {},
         {},
         false,
         false,
         true},
        {Args({"encrypt", "a", "--help", "--bogus"}),
         Command::Help,
         {},
         {},
         {},
         false,
         false,
         false},
        {Args({"--version"}), Command::Version, {}, {}, {}, false, false, false},
        {Args({"decrypt", "-o", "-q", "a"}),
         Command::Decrypt,
         Args({"a"}),
         fs::path("-q"),
         {},
         false,
         false,
         false},
    };
    for (const auto& row : table) {
        const auto parsed = ParseOptions(row.args);
        // Must stop here on a refusal, since the lines below read through parsed. The message may
        // use front() because every row holds at least one word.
        ASSERT_TRUE(parsed) << row.args.front() << ": " << parsed.error();
        EXPECT_EQ(parsed->command, row.command);
        // For these two only the command is compared; the empty fields in their rows say nothing
        // about what the parser leaves there.
        if (row.command == Command::Help || row.command == Command::Version) {
            continue;
        }
        EXPECT_EQ(parsed->paths, row.paths);
        EXPECT_EQ(parsed->output, row.output);
        EXPECT_EQ(parsed->passPhraseFile, row.passPhraseFile);
        EXPECT_EQ(parsed->deleteSources, row.deleteSources);
        EXPECT_EQ(parsed->force, row.force);
        EXPECT_EQ(parsed->quiet, row.quiet);
    }
}

TEST(Options, UsageErrors) {
    // Order counts: --bogus before --help is an error, though the reverse is accepted above. After
    // "--" the word --help no longer asks for help.
    const std::vector<std::vector<fs::path>> table = {
        {},
        Args({"encrypt"}),
        Args({"scramble", "a"}),
        Args({"a", "encrypt"}),
        Args({"encrypt", "a", "-o"}),
        Args({"encrypt", "a", "--passphrase-file"}),
        Args({"encrypt", "a", "b", "-o", "x"}),
        Args({"encrypt", "a", "-o", "x", "-o", "y"}),
        Args({"encrypt", "a", "--passphrase-file", "p", "--passphrase-file=q"}),
        Args({"encrypt", "a", "--passphrase-file="}),
        Args({"encrypt", "a", "--bogus", "--help"}),
        Args({"encrypt", "a", "-x"}),
        Args({"--", "--help"}),
        Args({"encrypt", "a", "-j"}),
        Args({"encrypt", "a", "-j", "0"}),
        Args({"encrypt", "a", "-j", "-1"}),
        Args({"encrypt", "a", "-j", "two"}),
        Args({"encrypt", "a", "--jobs=4x"}),
        Args({"encrypt", "a", "--jobs="}),
        Args({"encrypt", "a", "-j", "2", "--jobs", "3"}),
    };
    for (const auto& args : table) {
        const auto parsed = ParseOptions(args);
        EXPECT_FALSE(parsed) << (args.empty() ? fs::path("(none)") : args.back());
        // EXPECT_FALSE does not end the test, so the reason is read only when there is one.
        if (!parsed) {
            EXPECT_NE(parsed.error(), "");
        }
    }
}

// The count of items at once: unset means the hardware's count (decided by the run), a count
// above the most is taken as the most, and the paths around it stay paths.
TEST(Options, JobCounts) {
    const struct {
        std::vector<fs::path> args;
        unsigned jobs;
    } table[] = {
        {Args({"encrypt", "a"}), 0},
        {Args({"encrypt", "-j", "1", "a"}), 1},
        {Args({"encrypt", "a", "--jobs", "7"}), 7},
        {Args({"encrypt", "a", "--jobs=12"}), 12},
        {Args({"encrypt", "a", "-j", "100000"}), kMostJobs},
    };
    for (const auto& row : table) {
        const auto parsed = ParseOptions(row.args);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->jobs, row.jobs) << row.args.back();
        // A count mistaken for a path would show here: "-j 1 a" would yield "1" and "a".
        EXPECT_EQ(parsed->paths, Args({"a"}));
    }
}

TEST(Options, NamesInAnyScriptPassUnchanged) {
    // Written as escaped bytes, so the name does not depend on how the compiler decodes the source
    // file.
    const std::string name = "\xC3\xBCn\xC3\xAF \xE5\x90\x8D\xE5\x89\x8D.txt";
    const auto parsed = ParseOptions(Args({"encrypt", name.c_str(), "-o", name.c_str()}));
    ASSERT_TRUE(parsed);
    // Compared as UTF-8 bytes, so the check covers the way into a path and back out.
    EXPECT_EQ(parsed->paths.front().u8string(), std::u8string(name.begin(), name.end()));
    EXPECT_EQ(parsed->output->u8string(), std::u8string(name.begin(), name.end()));
}

} // namespace
