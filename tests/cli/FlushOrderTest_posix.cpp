// Runs of many items whose outputs land in groups, seen at their system calls
// (tests/core/SystemCalls_posix.h): they end with the same files, reports and result as the run
// one by one, every output's data is flushed before it takes its name or replaces a file, and
// every source goes only after its output's name has been flushed; flushes that fail keep every
// source.
#include "CliFiles.h"
#include "SystemCalls_posix.h"
#include "TestFiles.h"
#include "cli/ProgressDisplay.h"
#include "cli/Run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string kWrong = "not the right one";

std::string TextOf(char name) {
    return std::string(200 + static_cast<std::size_t>(name), name);
}

// Twelve small files, a.txt to l.txt, as plain files or as containers.
std::vector<TreeFile> Files(bool containers) {
    std::vector<TreeFile> files;
    for (char name = 'a'; name <= 'l'; ++name) {
        const std::string plain = std::string(1, name) + ".txt";
        files.push_back(containers ? Zyr(plain + ".zyr", TextOf(name))
                                   : Plain(plain, TextOf(name)));
    }
    return files;
}

struct ManyItemsRun {
    const char* what;
    Direction direction;
    bool deleteSources;
    bool force;
    std::vector<TreeFile> before;
    std::vector<std::string> appearing; // outputs put in place after the checks
    bool flushesFail;                   // every syncfs and fsync fails
    int exitCode;
    std::size_t failed;
    std::vector<TreeFile> after;
};

std::vector<ManyItemsRun> ManyItemsRuns() {
    const auto plain = Files(false);
    const auto containers = Files(true);
    std::vector<TreeFile> both = plain;
    both.insert(both.end(), containers.begin(), containers.end());

    std::vector<TreeFile> stale = plain;
    for (char name = 'a'; name <= 'l'; ++name) {
        stale.push_back(Zyr(std::string(1, name) + ".txt.zyr", "stale"));
    }

    // Decrypting with --delete: a container of another pass phrase, a damaged one and an output
    // that appears after the checks fail in the middle; the rest go.
    std::vector<TreeFile> mixed = containers;
    mixed[3] = Zyr("d.txt.zyr", TextOf('d'), kWrong);
    mixed[6] = Plain("g.txt.zyr", "twenty-three bytes long");
    std::vector<TreeFile> mixedAfter = plain;
    mixedAfter[3] = mixed[3];
    mixedAfter[6] = mixed[6];
    mixedAfter.push_back(Zyr("i.txt.zyr", TextOf('i')));
    mixedAfter[8] = Plain("i.txt", "newcomer");

    return {
        {"new outputs", Direction::Encrypt, false, false, plain, {}, false, 0, 0, both},
        {"--force over existing outputs",
         Direction::Encrypt,
         false,
         true,
         stale,
         {},
         false,
         0,
         0,
         both},
        {"--delete", Direction::Encrypt, true, false, plain, {}, false, 0, 0, containers},
        {"a failure in the middle, --delete",
         Direction::Decrypt,
         true,
         false,
         mixed,
         {"i.txt"},
         false,
         1,
         3,
         mixedAfter},
        {"every flush fails, --delete",
         Direction::Encrypt,
         true,
         false,
         plain,
         {},
         true,
         3,
         12,
         plain},
    };
}

struct RunOutput {
    RunResult result;
    std::string reports;
    std::string files; // what differs from the expected files, empty when none
    std::vector<SystemCall> calls;
    std::vector<Item> items;
};

RunOutput RunMany(const fs::path& work, const ManyItemsRun& run, unsigned jobs) {
    fs::remove_all(work);
    CreateFiles(work, run.before);
    PlanRequest request;
    request.direction = run.direction;
    request.force = run.force;
    // The sources one by one: a folder would take the outputs standing beside them for items too.
    for (const auto& file : Files(run.direction == Direction::Decrypt)) {
        request.paths.push_back(work / file.name);
    }
    const auto plan = MakePlan(request);
    if (!plan || !plan->refusals.empty()) {
        ADD_FAILURE() << "the run's items must pass the checks";
        return {};
    }
    for (const auto& name : run.appearing) {
        WriteWholeFile(work / name, {'n', 'e', 'w', 'c', 'o', 'm', 'e', 'r'});
    }
    RunSettings settings;
    settings.direction = run.direction;
    settings.deleteSources = run.deleteSources;
    settings.force = run.force;
    settings.jobs = jobs;
    RunOutput output;
    ProgressDisplay display(false, [&](std::string_view text) { output.reports += text; });
    if (run.flushesFail) {
        FailSyncfs(EIO);
        FailFsync(EIO);
    }
    RecordSystemCalls(true);
    output.result = RunItems(plan->items, PassPhraseOf(kPassPhrase), settings, display);
    RecordSystemCalls(false);
    FailSyncfs(std::nullopt);
    FailFsync(std::nullopt);
    output.calls = RecordedSystemCalls();
    output.items = plan->items;
    output.files = CompareFiles(work, run.after);
    return output;
}

std::uint64_t Stat(const fs::path& path, bool device) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(device ? info.st_dev : info.st_ino);
}

bool Names(const SystemCall& call, const fs::path& output) {
    const bool naming = call.name == "link" || call.name == "linkat" || call.name == "rename" ||
                        call.name == "renameat2";
    // The output's name, or the temporary name it takes for the moment of a replacing rename.
    return naming &&
           (call.target == output.string() || call.target.starts_with(output.string() + ".~"));
}

// Where the output written in the run lies in its calls: its last write, the first flush after
// that covering it, its first name, the first flush of its folder after the name, and its
// source's unlink. npos where there is none; a flush that failed counts for nothing.
struct ItemCalls {
    std::size_t lastWrite = std::string::npos;
    std::size_t dataFlushed = std::string::npos;
    std::size_t named = std::string::npos;
    std::size_t nameFlushed = std::string::npos;
    std::size_t sourceUnlinked = std::string::npos;
};

ItemCalls CallsOf(const std::vector<SystemCall>& calls, const Item& item) {
    ItemCalls at;
    const std::uint64_t inode = Stat(item.output, false);
    const std::uint64_t device = Stat(item.output.parent_path(), true);
    const std::uint64_t folder = Stat(item.output.parent_path(), false);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "write" && calls[i].file == inode) {
            at.lastWrite = i;
        }
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto& call = calls[i];
        const bool flush = !call.failed && ((call.name == "syncfs" && call.file == device) ||
                                            (call.name == "fsync" && call.file == inode));
        const bool folderFlush = !call.failed && ((call.name == "syncfs" && call.file == device) ||
                                                  (call.name == "fsync" && call.file == folder));
        if (at.lastWrite != std::string::npos && i > at.lastWrite &&
            at.dataFlushed == std::string::npos && flush) {
            at.dataFlushed = i;
        }
        if (at.named == std::string::npos && Names(call, item.output)) {
            at.named = i;
        }
        if (at.named != std::string::npos && i > at.named && at.nameFlushed == std::string::npos &&
            folderFlush) {
            at.nameFlushed = i;
        }
        if (call.name == "unlink" && call.target == item.source.string()) {
            at.sourceUnlinked = i;
        }
    }
    return at;
}

TEST(FlushOrder, RunsOfManyItemsEndAsOneByOneWithEveryOutputOnTheDiskBeforeItsNameOrSourceGoes) {
    ScratchFolder scratch;
    const auto work = scratch / "w";
    for (const auto& run : ManyItemsRuns()) {
        SCOPED_TRACE(run.what);
        const RunOutput serial = RunMany(work, run, 1);
        const RunOutput atOnce = RunMany(work, run, 4);
        for (const auto* output : {&serial, &atOnce}) {
            EXPECT_EQ(output->result.exitCode, run.exitCode);
            EXPECT_EQ(output->result.failed, run.failed);
            EXPECT_EQ(output->result.done, output->items.size() - run.failed);
            EXPECT_EQ(output->files, "") << output->reports;
        }
        EXPECT_EQ(atOnce.reports, serial.reports);
        EXPECT_EQ(atOnce.result.bytes, serial.result.bytes);

        const bool grouped = std::any_of(atOnce.calls.begin(), atOnce.calls.end(),
                                         [](const auto& call) { return call.name == "syncfs"; });
        EXPECT_TRUE(grouped) << "no output of the run landed in a group";
        for (const Item& item : atOnce.items) {
            SCOPED_TRACE(item.output);
            // The file that appeared is another's, whose writes the run did not make.
            if (std::ranges::find(run.appearing, item.output.filename().string()) !=
                run.appearing.end()) {
                continue;
            }
            const ItemCalls at = CallsOf(atOnce.calls, item);
            if (at.named == std::string::npos) {
                EXPECT_EQ(at.sourceUnlinked, std::string::npos) << "a source went without output";
                continue;
            }
            ASSERT_NE(at.lastWrite, std::string::npos) << "no write of the output recorded";
            ASSERT_NE(at.dataFlushed, std::string::npos) << "the output's data was never flushed";
            EXPECT_LT(at.dataFlushed, at.named) << "named before its data was on the disk";
            if (at.sourceUnlinked != std::string::npos) {
                ASSERT_NE(at.nameFlushed, std::string::npos) << "the name was never flushed";
                EXPECT_LT(at.nameFlushed, at.sourceUnlinked)
                    << "the source went before the output's name was on the disk";
            }
        }
    }
}

// The end of an item may be taken up by another thread than the one that processed it: a source
// is destroyed only once the cipher has let go of it. The cipher's close of the first source is
// held back here until long after its output has landed, while the other threads are free to take
// up its end; the source's unlink must still come after that close (on Windows an open source
// cannot be destroyed at all).
TEST(FlushOrder, ASourceIsDestroyedOnlyOnceTheCipherHasLetGoOfIt) {
    ScratchFolder scratch;
    const auto work = scratch / "w";
    const auto files = Files(false);
    CreateFiles(work, files);
    PlanRequest request;
    std::map<std::string, std::uint64_t> inodeOf;
    std::uint64_t heldBack = 0; // the first source
    for (const auto& file : files) {
        const fs::path source = work / file.name;
        request.paths.push_back(source);
        inodeOf[source.string()] = Stat(source, false);
        heldBack = heldBack == 0 ? inodeOf[source.string()] : heldBack;
    }
    const auto plan = MakePlan(request);
    ASSERT_TRUE(plan && plan->refusals.empty());
    std::mutex mutex;
    std::map<std::uint64_t, std::size_t> closedAt; // each source's first close: the cipher's
    BeforeClose([&](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            return;
        }
        const auto inode = static_cast<std::uint64_t>(info.st_ino);
        {
            const std::lock_guard lock(mutex);
            // The first close of a source is the cipher's: its own descriptor closes as it returns.
            if (inode != heldBack || closedAt.contains(inode)) {
                return;
            }
            closedAt[inode] = 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::lock_guard lock(mutex);
        closedAt[inode] = RecordedSystemCalls().size();
    });
    RunSettings settings;
    settings.deleteSources = true;
    settings.jobs = 4;
    std::string reports;
    ProgressDisplay display(false, [&](std::string_view text) { reports += text; });
    RecordSystemCalls(true);
    const auto result = RunItems(plan->items, PassPhraseOf(kPassPhrase), settings, display);
    RecordSystemCalls(false);
    BeforeClose({});
    EXPECT_EQ(result.exitCode, 0) << reports;
    EXPECT_EQ(CompareFiles(work, Files(true)), "");
    const auto calls = RecordedSystemCalls();
    const Item& first = plan->items.front();
    ASSERT_EQ(inodeOf.at(first.source.string()), heldBack);
    const auto unlinked = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
        return call.name == "unlink" && call.target == first.source.string();
    });
    ASSERT_NE(unlinked, calls.end());
    ASSERT_TRUE(closedAt.contains(heldBack)) << "the source was never closed";
    EXPECT_GE(static_cast<std::size_t>(unlinked - calls.begin()), closedAt.at(heldBack))
        << "the source was still open for its reading when it was destroyed";
}

} // namespace
