// The Linux output file both ways it is written: without a name until Commit where the file system
// allows it, and under a temporary name where it does not. Either way the output lands whole with
// the permissions and time it is given, a kept file stays as it was, and nothing is left behind.
#include "OutputsBeingWritten.h"
#include "TestFiles.h"
#include "core/files/FileIo.h"
#include "core/files/FileIo_posix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// True: the unnamed way (the default on this file system); false: the named way, forced.
class OutputFileWays : public ::testing::TestWithParam<bool> {
  protected:
    OutputFileWays() { AllowUnnamedTemporaries(GetParam()); }
    ~OutputFileWays() override { AllowUnnamedTemporaries(true); }

    bool Unnamed() const { return GetParam(); }
    fs::path Destination() const { return folder / "out"; }

    // An output of `data` with nothing committed yet; checks what the folder shows while it is
    // written.
    AtomicOutputFile Written(ExistingFile existing, const std::vector<std::uint8_t>& data) {
        const auto before = folder.Listing();
        auto output = AtomicOutputFile::Create(Destination(), existing);
        if (!output) {
            throw std::runtime_error("the output cannot be created");
        }
        EXPECT_TRUE(output->Write(data));
        const auto being = OutputsBeingWritten(folder.Path());
        EXPECT_EQ(being.size(), 1u);
        if (being.size() == 1) {
            EXPECT_EQ(StatOf(being.front()).st_mode & 07777, 0600u) << "readable by others";
            EXPECT_EQ(static_cast<std::uint64_t>(StatOf(being.front()).st_size), data.size());
        }
        // A process killed now leaves nothing in the unnamed way: the folder shows no new name.
        EXPECT_EQ(folder.Listing().size(), before.size() + (Unnamed() ? 0 : 1));
        return std::move(*output);
    }

    ScratchFolder folder;
    const std::vector<std::uint8_t> data = PatternBytes((9u << 20) + 7);
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
};

TEST_P(OutputFileWays, CommitLandsTheWholeFileWithItsTimeAndPermissions) {
    for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
        SCOPED_TRACE(existing == ExistingFile::Keep ? "keep" : "replace");
        const ModifiedTime modified{1234567890, 123456789};
        {
            auto output = Written(existing, data);
            ASSERT_TRUE(output.Commit(modified, 0640u));
        }
        EXPECT_TRUE(ReadWholeFile(Destination()) == data);
        const auto info = StatOf(Destination());
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(info.st_mtim.tv_sec, modified.seconds);
        EXPECT_EQ(info.st_mtim.tv_nsec, modified.fraction);
        EXPECT_EQ(info.st_nlink, 1u);
        EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
        EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());
        fs::remove(Destination());
    }
}

// Until the file stands under its final name no one else can read it: a process killed at the
// move leaves nothing readable by others, whatever permissions the output is to have.
TEST_P(OutputFileWays, TheFileIsPrivateUntilItStandsUnderItsFinalName) {
    for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
        SCOPED_TRACE(existing == ExistingFile::Keep ? "keep" : "replace");
        std::vector<unsigned> modesAtTheMove;
        WatchMovesIn([&](const fs::path& reachedAs) {
            modesAtTheMove.push_back(StatOf(reachedAs).st_mode & 07777);
        });
        {
            auto output = Written(existing, data);
            EXPECT_TRUE(output.Commit(std::nullopt, 0644u));
        }
        WatchMovesIn(nullptr);
        EXPECT_EQ(modesAtTheMove, std::vector<unsigned>{0600u});
        EXPECT_EQ(StatOf(Destination()).st_mode & 07777, 0644u);
        EXPECT_TRUE(ReadWholeFile(Destination()) == data);
        EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
        if (existing == ExistingFile::Keep) {
            fs::remove(Destination());
        } else {
            WriteWholeFile(Destination(), old);
        }
    }
}

// Replacing puts a new file under the name: another name of the old file keeps the old data.
TEST_P(OutputFileWays, ReplaceTakesTheNameOnly) {
    WriteWholeFile(Destination(), old);
    fs::create_hard_link(Destination(), folder / "other");
    {
        auto output = Written(ExistingFile::Replace, data);
        ASSERT_TRUE(output.Commit(std::nullopt, std::nullopt));
    }
    EXPECT_TRUE(ReadWholeFile(Destination()) == data);
    EXPECT_EQ(ReadWholeFile(folder / "other"), old);
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"other", "out"}));
    EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());
}

TEST_P(OutputFileWays, KeepRefusesAnythingUnderTheNameAndLeavesIt) {
    const struct {
        const char* what;
        bool folder;
    } cases[] = {{"a file", false}, {"a folder", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        {
            // It appears while the output is written, as another program might make it.
            auto output = Written(ExistingFile::Keep, data);
            if (row.folder) {
                fs::create_directory(Destination());
            } else {
                WriteWholeFile(Destination(), old);
            }
            const auto result = output.Commit(std::nullopt, 0644u);
            ASSERT_FALSE(result);
            EXPECT_TRUE(IsExistingOutput(result.error()));
            EXPECT_EQ(result.error().number, EEXIST);
            EXPECT_EQ(result.error().path, Destination());
        }
        if (row.folder) {
            EXPECT_TRUE(fs::is_directory(Destination()));
        } else {
            EXPECT_EQ(ReadWholeFile(Destination()), old);
        }
        EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
        EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());
        fs::remove(Destination());
    }
}

// Failures other than a file in the way are reported as before and are not taken for one.
TEST_P(OutputFileWays, OtherFailuresKeepTheirErrors) {
    fs::create_directory(Destination());
    fs::create_directory(Destination() / "inside");
    {
        auto output = Written(ExistingFile::Replace, data);
        const auto result = output.Commit(std::nullopt, std::nullopt);
        ASSERT_FALSE(result);
        EXPECT_FALSE(IsExistingOutput(result.error()));
        EXPECT_EQ(result.error().source, "FileIo.Commit");
        EXPECT_EQ(result.error().number, EISDIR);
        EXPECT_EQ(result.error().path, Destination());
    }
    EXPECT_TRUE(fs::is_directory(Destination() / "inside"));
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
    EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());

    const auto missing = folder / "none" / "x";
    const auto created = AtomicOutputFile::Create(missing, ExistingFile::Keep);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().source, "FileIo.Create");
    EXPECT_EQ(created.error().number, ENOENT);
    EXPECT_EQ(created.error().path, missing);
    EXPECT_FALSE(IsExistingOutput(created.error()));
}

TEST_P(OutputFileWays, AbandonedOutputLeavesNothing) {
    for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
        SCOPED_TRACE(existing == ExistingFile::Keep ? "keep" : "replace");
        WriteWholeFile(folder / "out", old);
        { auto output = Written(existing, data); }
        EXPECT_EQ(ReadWholeFile(Destination()), old);
        EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
        EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());
    }
}

// As a user without privileges, whose rights on the folder decide (the tests run as root): the
// folder is flushed by itself where it can be read, with its whole file system where only the
// output can be opened, and an error says so where neither can be done.
TEST(FlushFolderOf, FlushesTheFolderOrItsFileSystemOrSaysItCannot) {
    constexpr unsigned kUser = 61878;
    const struct {
        unsigned folderMode;
        unsigned outputMode;
        bool flushed;
    } table[] = {
        {0700, 0600, true}, {0500, 0400, true},  {0300, 0600, true},
        {0300, 0200, true}, {0300, 0000, false}, {0100, 0000, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.folderMode) + " " + std::to_string(row.outputMode));
        ScratchFolder scratch;
        const fs::path folder = scratch / "f", output = folder / "out";
        fs::create_directories(folder);
        WriteWholeFile(output, {'x'});
        ASSERT_EQ(::chown(folder.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown(output.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chmod(output.c_str(), row.outputMode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), row.folderMode), 0);
        ASSERT_EQ(::chmod(scratch.Path().c_str(), 0711), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setresgid(kUser, kUser, kUser) != 0 || ::setresuid(kUser, kUser, kUser) != 0) {
                ::_exit(2);
            }
            const auto flushed = FlushFolderOf(output);
            const bool asSaid = flushed ? row.flushed
                                        : !row.flushed && flushed.error().source == kFlushFolder &&
                                              flushed.error().number == EACCES &&
                                              flushed.error().path == folder;
            ::_exit(asSaid ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ::chmod(folder.c_str(), 0700);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, OutputFileWays, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

} // namespace
