// zyrcli as a user without privileges, as the tests themselves run as root: a user id of this
// program's own, so that no other process counts against its limits, and folders that user owns.
#include "CliFiles.h"
#include "Spawn.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kUser = 61877;

void GiveToUser(const fs::path& top) {
    ASSERT_EQ(::chown(top.c_str(), kUser, kUser), 0) << top;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0) << entry.path();
    }
}

class Unprivileged : public ::testing::Test {
  protected:
    Unprivileged() {
        fs::create_directories(Work());
        WriteWholeFile(PassPhraseFile(), {kPassPhrase.begin(), kPassPhrase.end()});
        fs::permissions(m_scratch.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(PassPhraseFile(), fs::perms::owner_read | fs::perms::others_read);
    }
    fs::path Work() const { return m_scratch / "work"; }
    fs::path PassPhraseFile() const { return m_scratch / "pp"; }

    // zyrcli in Work() as the user, its files given to the user first, started by `wrapper` (a
    // program and its arguments, which end with the command it starts).
    SpawnResult Run(const std::vector<std::string>& args, std::vector<std::string> wrapper) {
        GiveToUser(Work());
        const std::string id = std::to_string(kUser);
        // The leak checker of a sanitizer build needs a thread of its own and cannot run under a
        // tracer: these runs are about the user's limits, not about leaks.
        wrapper.insert(wrapper.end(),
                       {"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", "/usr/bin/setpriv",
                        "--reuid=" + id, "--regid=" + id, "--clear-groups", ZyrcliPath().string()});
        wrapper.insert(wrapper.end(), args.begin(), args.end());
        wrapper.insert(wrapper.end(), {"-q", "--passphrase-file", PassPhraseFile().string()});
        const std::vector<std::string> arguments(wrapper.begin() + 1, wrapper.end());
        return Spawn(wrapper.front(), arguments, "", Work(), m_scratch.Path());
    }

    ScratchFolder m_scratch;
};

// A user at the limit of its processes has no thread to give beyond the run's own: every item is
// done on that one, both ways, and nothing is left out or aborted.
TEST_F(Unprivileged, AUserWithoutThreadsToSpareRunsOnTheOneItHas) {
    const std::string big((9 << 20) + 100, 'b');
    CreateFiles(Work(), {Plain("big", big), Plain("a.txt", "alpha")});
    const std::vector<std::string> oneProcess = {"/usr/bin/prlimit", "--nproc=1"};
    const auto encrypted = Run({"encrypt", "-j", "2", "--delete", "big", "a.txt"}, oneProcess);
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    EXPECT_EQ(CompareFiles(Work(), {Zyr("big.zyr", big), Zyr("a.txt.zyr", "alpha")}), "");
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        const auto decrypted =
            Run({"decrypt", "-j", jobs, "--force", "big.zyr", "a.txt.zyr"}, oneProcess);
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
        EXPECT_EQ(CompareFiles(Work(), {Zyr("big.zyr", big), Zyr("a.txt.zyr", "alpha"),
                                        Plain("big", big), Plain("a.txt", "alpha")}),
                  "");
    }
}

// A folder the user may write to but not read cannot be flushed by itself: the source goes only
// after the whole file system has been flushed, never on a name that may yet vanish.
TEST_F(Unprivileged, ASourceGoesFromAnUnreadableFolderOnlyAfterItsFileSystemIsFlushed) {
    CreateFiles(Work(), {Plain("a.txt", "alpha")});
    fs::permissions(Work(), fs::perms::owner_write | fs::perms::owner_exec);
    const fs::path trace = m_scratch / "trace";
    const auto encrypted =
        Run({"encrypt", "--delete", "a.txt"},
            {"/usr/bin/strace", "-f", "-o", trace.string(), "-e", "trace=syncfs,unlink,unlinkat"});
    fs::permissions(Work(), fs::perms::owner_all);
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    EXPECT_EQ(CompareFiles(Work(), {Zyr("a.txt.zyr", "alpha")}), "");
    std::ifstream in(trace);
    ASSERT_TRUE(in) << "strace must be installed";
    bool flushed = false, destroyed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("syncfs(") != std::string::npos && line.ends_with("= 0")) {
            flushed = true;
        }
        if (line.find("unlink") != std::string::npos &&
            line.find("\"a.txt\"") != std::string::npos) {
            EXPECT_TRUE(flushed) << "destroyed before any flush: " << line;
            destroyed = true;
        }
    }
    EXPECT_TRUE(destroyed);
}

// The calls of a traced run, line by line as strace wrote them, with threads followed.
std::vector<std::string> TracedLines(const fs::path& trace) {
    std::ifstream in(trace);
    EXPECT_TRUE(in) << "strace must be installed";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line at or after `from` that holds `call`, holds `text` and, when `succeeded`, ends
// in success; npos when none.
std::size_t LineOf(const std::vector<std::string>& lines, std::size_t from, const std::string& call,
                   const std::string& text, bool succeeded = false) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.find(call) != std::string::npos && line.find(text) != std::string::npos &&
            (!succeeded || line.ends_with("= 0"))) {
            return i;
        }
    }
    return std::string::npos;
}

// The same runs one by one and several at once, where the user's rights shape them: a folder the
// user may write to but not read (its flush falls back to the file system's), sources without
// the write bit, outputs without it replaced with --force. Both end with the same files; several
// at once, every source goes only after a flush that follows its output's name: of its folder, or
// of the whole file system where the folder cannot be read.
TEST_F(Unprivileged, ManyItemsAtOnceEndAsOneByOneWhereTheUsersRightsMatter) {
    const struct {
        const char* what;
        bool unreadableFolder;
        fs::perms sources;
        bool staleOutputs; // outputs without the write bit stand under the names (--force)
    } rows[] = {
        {"an unreadable folder", true, fs::perms::owner_read | fs::perms::owner_write, false},
        {"read-only sources", false, fs::perms::owner_read | fs::perms::group_read, false},
        {"read-only outputs replaced", false, fs::perms::owner_read | fs::perms::owner_write, true},
    };
    const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
    for (const auto& row : rows) {
        for (const char* jobs : {"1", "4"}) {
            SCOPED_TRACE(::testing::Message() << row.what << ", -j " << jobs);
            fs::remove_all(Work());
            fs::create_directories(Work());
            std::vector<TreeFile> before, after;
            std::vector<std::string> args = {"encrypt", "-j", jobs, "--delete"};
            for (const auto& name : names) {
                before.push_back(Plain(name, "text of " + name));
                after.push_back(Zyr(name + ".zyr", "text of " + name));
                if (row.staleOutputs) {
                    before.push_back(Plain(name + ".zyr", "stale"));
                }
                args.push_back(name);
            }
            if (row.staleOutputs) {
                args.push_back("--force");
            }
            CreateFiles(Work(), before);
            for (const auto& name : names) {
                fs::permissions(Work() / name, row.sources);
                if (row.staleOutputs) {
                    fs::permissions(Work() / (name + ".zyr"), fs::perms::owner_read);
                }
            }
            if (row.unreadableFolder) {
                fs::permissions(Work(), fs::perms::owner_write | fs::perms::owner_exec);
            }
            const fs::path trace = m_scratch / "trace";
            const auto encrypted =
                Run(args, {"/usr/bin/strace", "-f", "-y", "-o", trace.string(), "-e",
                           "trace=syncfs,fsync,linkat,link,rename,renameat2,unlink,unlinkat"});
            fs::permissions(Work(), fs::perms::owner_all);
            ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
            EXPECT_EQ(CompareFiles(Work(), after), "");
            for (const auto& name : names) {
                EXPECT_EQ(fs::status(Work() / (name + ".zyr")).permissions(), row.sources) << name;
            }
            if (std::string(jobs) == "1") {
                continue;
            }
            const auto lines = TracedLines(trace);
            for (const auto& name : names) {
                SCOPED_TRACE(name);
                // The output's name: its own, or the temporary it takes to replace a file.
                std::size_t named = LineOf(lines, 0, "link", "\"" + name + ".zyr");
                named = std::min(named, LineOf(lines, 0, "rename", "\"" + name + ".zyr"));
                ASSERT_NE(named, std::string::npos) << "the output was never named";
                const std::size_t flushed =
                    std::min(LineOf(lines, named, "syncfs", "", true),
                             row.unreadableFolder ? std::string::npos
                                                  : LineOf(lines, named, "fsync",
                                                           "<" + Work().string() + ">", true));
                const std::size_t destroyed = LineOf(lines, 0, "unlink", "\"" + name + "\"");
                ASSERT_NE(destroyed, std::string::npos) << "the source was never unlinked";
                EXPECT_LT(flushed, destroyed) << "the source went before a flush after the name";
            }
        }
    }
}

} // namespace
