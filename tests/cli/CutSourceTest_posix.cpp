// A source cut short after the run has opened it: the test program's own read
// (tests/core/SystemCalls_posix.h) cuts it as the run first reads it, once the run has opened it
// and, with --delete, taken its identity.
#include "CliFiles.h"
#include "SystemCalls_posix.h"
#include "TestFiles.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Longer than a chunk of the file operations, so that the cut lands in the middle of the reads.
const std::string kText(6u << 20, 'q');

int RunCli(const fs::path& scratch, std::vector<std::string> args) {
    const auto file = scratch / "pp";
    WriteWholeFile(file, {kPassPhrase.begin(), kPassPhrase.end()});
    args.insert(args.end(), {"--passphrase-file", file.string(), "-q"});
    std::vector<fs::path> paths;
    for (const auto& arg : args) {
        paths.emplace_back(std::u8string(arg.begin(), arg.end()));
    }
    return CliMain(paths, {});
}

// The data read short is never taken for the whole: the run fails with the I/O code, writes no
// output and keeps the source, either way, with --delete too.
TEST(CutSource, AfterItWasOpenedFailsTheRunAndLeavesNoOutput) {
    const struct {
        const char* what;
        TreeFile source;
        std::vector<std::string> args;
        std::uint64_t cutTo;
    } rows[] = {
        {"encrypt, cut in the middle", Plain("a.txt", kText), {"encrypt", "a.txt"}, 3u << 20},
        {"encrypt, cut to nothing", Plain("a.txt", kText), {"encrypt", "a.txt"}, 0},
        {"decrypt", Zyr("a.txt.zyr", kText), {"decrypt", "a.txt.zyr"}, 3u << 20},
        {"encrypt --delete", Plain("a.txt", kText), {"encrypt", "--delete", "a.txt"}, 3u << 20},
        {"decrypt --delete", Zyr("a.txt.zyr", kText), {"decrypt", "--delete", "a.txt.zyr"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScratchFolder scratch;
        const fs::path work = scratch / "w";
        fs::create_directories(work);
        CreateFiles(work, {row.source});
        const fs::path source = work / row.source.name;
        struct stat made {};
        ASSERT_EQ(::stat(source.c_str(), &made), 0);
        int cuts = 0;
        // The first read of the source, still whole, comes after the cut.
        BeforeRead([&](int fd) {
            struct stat opened {};
            if (cuts == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == made.st_ino &&
                opened.st_size == made.st_size) {
                fs::resize_file(source, row.cutTo);
                ++cuts;
            }
        });
        const fs::path current = fs::current_path();
        fs::current_path(work);
        const int code = RunCli(scratch.Path(), row.args);
        fs::current_path(current);
        BeforeRead({});
        EXPECT_GT(cuts, 0) << "the source was never opened";
        EXPECT_EQ(code, 3);
        EXPECT_EQ(ListFiles(work), (std::vector<std::string>{row.source.name}));
    }
}

} // namespace
