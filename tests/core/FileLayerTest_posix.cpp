// The file layer's guarantees where only the order of its system calls, a moment between two of
// them or a process without root rights shows them: the test program stands between the layer and
// the C library (SystemCalls_posix.h).
#include "SystemCalls_posix.h"
#include "TestFiles.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"
#include "core/files/FileIo_posix.h"
#include "core/files/LiveTemporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kData = PatternBytes(70000, 5);
const std::vector<std::uint8_t> kNewcomer = PatternBytes(3000, 6);

FileIdentity IdentityNow(const fs::path& file) {
    const auto identity = IdentityOf(file);
    EXPECT_TRUE(identity.has_value()) << file;
    return identity.value_or(FileIdentity{});
}

void SetModified(const fs::path& file, std::int64_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// Runs `body` in a child process and gives back its exit code: for what must not stay in the
// test program (claimed table places, changed user ids).
int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A source rewritten with as many bytes within the same second differs from the one processed
// only in the fraction of its modification time: it holds data the output does not, and stays.
TEST(FileLayer, ARewriteWithinTheSameSecondIsSeenAndTheFileKept) {
    ScratchFolder folder;
    const fs::path name = folder / "a.bin";
    WriteWholeFile(name, kData);
    SetModified(name, 1700000000, 100);
    const FileIdentity processed = IdentityNow(name);
    WriteWholeFile(name, PatternBytes(kData.size(), 7));
    SetModified(name, 1700000000, 200);
    const FileIdentity rewritten = IdentityNow(name);
    ASSERT_EQ(rewritten.size, processed.size);
    ASSERT_EQ(rewritten.modified.seconds, processed.modified.seconds);

    EXPECT_FALSE(SameFileUnchanged(processed, rewritten));
    const auto destroyed = DestroyFile(name, processed);
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(destroyed.error().kind, ErrorKind::SourceChanged);
    EXPECT_EQ(ReadWholeFile(name), PatternBytes(kData.size(), 7));
}

// A source cut after it was opened: reading the length it had then fails, however much of it
// is read, and nothing read is taken for data.
TEST(FileLayer, ASourceCutAfterItWasOpenedFailsTheRead) {
    ScratchFolder folder;
    const fs::path name = folder / "a.bin";
    const struct {
        std::uint64_t cutTo;
        std::size_t readFirst; // bytes read before the cut
    } rows[] = {{0, 0}, {1000, 0}, {kData.size() - 1, 0}, {5000, 5000}, {5000, 6000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "cut to " << row.cutTo << " after " << row.readFirst);
        WriteWholeFile(name, kData);
        auto file = InputFile::Open(name);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->Size(), kData.size());
        std::vector<std::uint8_t> bytes(kData.size());
        if (row.readFirst > 0) {
            ASSERT_TRUE(file->Read(std::span(bytes).first(row.readFirst)));
        }
        fs::resize_file(name, row.cutTo);
        const auto read = file->Read(std::span(bytes).subspan(row.readFirst));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().kind, ErrorKind::Io);
        EXPECT_EQ(read.error().path, name);
    }
}

// The named way creates its temporary exclusively: a file that already stands under the name it
// draws is someone else's, and survives whole while the creation fails.
TEST(FileLayer, ANamedTemporaryNeverTakesAnExistingFile) {
    ScratchFolder folder;
    const fs::path destination = folder / "out";
    AllowUnnamedTemporaries(false);
    ScriptRandomBytes(0x5a);
    const fs::path taken = TemporaryNameFor(destination);
    for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
        SCOPED_TRACE(existing == ExistingFile::Keep ? "keep" : "replace");
        WriteWholeFile(taken, kNewcomer);
        const auto output = AtomicOutputFile::Create(destination, existing);
        EXPECT_FALSE(output);
        if (!output) {
            EXPECT_EQ(output.error().number, EEXIST);
        }
        EXPECT_EQ(ReadWholeFile(taken), kNewcomer);
        EXPECT_FALSE(fs::exists(destination));
    }
    ScriptRandomBytes(std::nullopt);
    AllowUnnamedTemporaries(true);
}

bool GivesAName(const SystemCall& call) {
    return call.name == "link" || call.name == "linkat" || call.name == "rename" ||
           call.name == "renameat2";
}

// A name must only ever lead to data already on the disk: the output is flushed before any name
// of its own appears, whichever way it is written and whatever stands under the destination.
TEST(FileLayer, AnOutputIsFlushedBeforeItHasAName) {
    for (const bool unnamed : {true, false}) {
        for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
            SCOPED_TRACE(::testing::Message()
                         << (unnamed ? "unnamed" : "named") << " "
                         << (existing == ExistingFile::Keep ? "keep" : "replace"));
            ScratchFolder folder;
            const fs::path destination = folder / "out";
            AllowUnnamedTemporaries(unnamed);
            auto output = AtomicOutputFile::Create(destination, existing);
            AllowUnnamedTemporaries(true); // the way is chosen at creation
            ASSERT_TRUE(output);
            ASSERT_TRUE(output->Write(kData));
            RecordSystemCalls(true);
            const auto committed = output->Commit(std::nullopt, std::nullopt);
            RecordSystemCalls(false);
            ASSERT_TRUE(committed);
            EXPECT_EQ(ReadWholeFile(destination), kData);

            const auto calls = RecordedSystemCalls();
            const std::uint64_t inode = IdentityNow(destination).file;
            const auto flushed = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
                return call.name == "fsync" && call.file == inode;
            });
            const auto named = std::find_if(calls.begin(), calls.end(), GivesAName);
            ASSERT_NE(flushed, calls.end()) << "the output was never flushed";
            ASSERT_NE(named, calls.end()) << "the output was never given a name";
            EXPECT_LT(flushed - calls.begin(), named - calls.begin())
                << "the name " << named->target << " came before the flush";
        }
    }
}

// Which names a handler would remove now; they stay claimed, so only a child process may ask.
std::set<std::string> ClaimedNames() {
    static std::set<std::string>* claimed = nullptr;
    std::set<std::string> names;
    claimed = &names;
    ClaimLiveTemporaries([](const fs::path::value_type* name) noexcept { claimed->insert(name); });
    claimed = nullptr;
    return names;
}

// A name as long as the table's places (4096 with its terminating zero on Linux) has no room for
// that zero: it is not held, and the place after it keeps its own name held. One shorter is held.
TEST(FileLayer, ANameOfTheLongestLengthIsNotHeldAndSparesItsNeighbour) {
    const struct {
        std::size_t length;
        bool held;
    } rows[] = {{4095, true}, {4096, false}, {4097, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        const int code = InChild([&] {
            std::vector<std::unique_ptr<LiveTemporary>> holds;
            std::set<std::string> expected;
            for (std::size_t i = 0; i < kLiveTemporaryPlaces; ++i) {
                const std::string name = "/held/" + std::to_string(i);
                holds.push_back(std::make_unique<LiveTemporary>(name));
                expected.insert(name);
            }
            // The one free place is just before a held one.
            holds[10].reset();
            expected.erase("/held/10");
            const std::string longName = "/" + std::string(row.length - 1, 'n');
            LiveTemporary longOne(longName);
            if (row.held) {
                expected.insert(longName);
            }
            const auto claimed = ClaimedNames();
            if (claimed != expected) {
                return 1;
            }
            return longOne.Claimed() == row.held ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << (code == 1 ? "the names claimed are not those held"
                                         : "the long name's claim is not as held");
    }
}

// Another file put under the name between the cut and the final unlink is not the file checked:
// it stays whole, and the destruction is refused.
TEST(FileLayer, AFileRenamedOntoTheNameAfterTheCutSurvives) {
    ScratchFolder folder;
    const fs::path name = folder / "a.bin";
    const fs::path newcomer = folder / "newcomer";
    WriteWholeFile(name, kData);
    WriteWholeFile(newcomer, kNewcomer);
    const FileIdentity processed = IdentityNow(name);
    bool renamed = false;
    AfterFsync([&](int) {
        if (!renamed) {
            renamed = true;
            EXPECT_EQ(::rename(newcomer.c_str(), name.c_str()), 0);
        }
    });
    const auto destroyed = DestroyFile(name, processed);
    AfterFsync({});
    EXPECT_TRUE(renamed) << "the cut was never flushed";
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(destroyed.error().kind, ErrorKind::SourceChanged);
    EXPECT_EQ(ReadWholeFile(name), kNewcomer);
}

// Without root rights a file without the owner's write bit cannot be opened for the cut unless
// the bit is set first: such files are destroyed all the same, by a process of an ordinary user.
// Run as root, the test's child takes the ids of "nobody" for the destruction.
TEST(FileLayer, AFileWithoutTheWriteBitIsDestroyedByAnOrdinaryUser) {
    ScratchFolder folder;
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::geteuid() == 0) {
        const struct passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "no user nobody to run as";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        ASSERT_EQ(::chown(folder.Path().c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0700), 0);
    }
    for (const unsigned mode : {0400u, 0444u, 0500u, 0555u, 0440u}) {
        SCOPED_TRACE(mode);
        const fs::path name = folder / ("m" + std::to_string(mode));
        WriteWholeFile(name, kData);
        ASSERT_EQ(::chown(name.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(name.c_str(), mode), 0);
        const int code = InChild([&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                 ::setresuid(uid, uid, uid) != 0)) {
                return 10;
            }
            if (::geteuid() == 0) {
                return 11; // still root: the case would prove nothing
            }
            const auto identity = IdentityOf(name);
            if (!identity) {
                return 12;
            }
            return DestroyFile(name, *identity) ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << "1: refused, 10: the ids of nobody could not be taken";
        EXPECT_FALSE(fs::exists(name));
    }
}

} // namespace
