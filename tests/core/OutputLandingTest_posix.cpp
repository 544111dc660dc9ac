// Outputs landed in groups, seen at their system calls (SystemCalls_posix.h): the data of every
// output of a group is flushed before any of them takes its name or replaces a file, the names are
// flushed before an owner is told, and a flush that fails keeps outputs from their names.
#include "SystemCalls_posix.h"
#include "TestFiles.h"
#include "core/files/FileIo.h"
#include "core/files/FileIo_posix.h"
#include "core/files/OutputLanding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kOld = PatternBytes(500, 9);

std::vector<std::uint8_t> DataOf(std::size_t i) {
    return PatternBytes(3000 + i, static_cast<std::uint32_t>(i + 20));
}

std::uint64_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
}

std::uint64_t DeviceOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_dev) : 0;
}

bool NamesOutput(const SystemCall& call, const fs::path& destination) {
    const bool naming = call.name == "link" || call.name == "linkat" || call.name == "rename" ||
                        call.name == "renameat2";
    // The output's own name, or the temporary name it takes for the moment of a replacing rename.
    return naming && (call.target == destination.string() ||
                      call.target.starts_with(destination.string() + ".~"));
}

// How the calls of one output lie: its last write, the first flush after it that covers it (its
// own fsync, or a syncfs of its file system), its first name, and the first flush of its folder
// after that name (the folder's fsync, or a syncfs); a flush that failed counts for nothing. npos
// where there is none.
struct OutputCalls {
    std::size_t lastWrite = std::string::npos;
    std::size_t dataFlushed = std::string::npos;
    std::size_t named = std::string::npos;
    std::size_t nameFlushed = std::string::npos;
    bool ownFsync = false; // its data was flushed by an fsync of its own
};

OutputCalls CallsOf(const std::vector<SystemCall>& calls, const fs::path& destination) {
    OutputCalls found;
    const std::uint64_t inode = InodeOf(destination);
    const std::uint64_t device = DeviceOf(destination);
    const std::uint64_t folder = InodeOf(destination.parent_path());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "write" && calls[i].file == inode) {
            found.lastWrite = i;
        }
    }
    for (std::size_t i = found.lastWrite + 1; i < calls.size(); ++i) {
        const auto& call = calls[i];
        if (call.failed) {
            continue;
        }
        if (found.dataFlushed == std::string::npos &&
            ((call.name == "fsync" && call.file == inode) ||
             (call.name == "syncfs" && call.file == device))) {
            found.dataFlushed = i;
            found.ownFsync = call.name == "fsync";
        }
        if (found.named == std::string::npos && NamesOutput(call, destination)) {
            found.named = i;
        }
        if (found.named != std::string::npos && found.nameFlushed == std::string::npos &&
            i > found.named &&
            ((call.name == "fsync" && call.file == folder) ||
             (call.name == "syncfs" && call.file == device))) {
            found.nameFlushed = i;
        }
    }
    return found;
}

// What the owners were told, and the calls recorded before each was told.
struct Told {
    std::mutex mutex;
    std::map<std::size_t, Landing> landings;
    std::map<std::size_t, std::size_t> callsBefore;
    std::map<std::size_t, std::thread::id> threads;

    OutputLanding::Landed For(std::size_t i) {
        return [this, i](Landing landing) {
            const std::lock_guard lock(mutex);
            callsBefore[i] = RecordedSystemCalls().size();
            threads[i] = std::this_thread::get_id();
            landings.emplace(i, std::move(landing));
        };
    }
};

AtomicOutputFile Written(const fs::path& destination, ExistingFile existing, std::size_t i) {
    auto output = AtomicOutputFile::Create(destination, existing);
    EXPECT_TRUE(output) << destination;
    EXPECT_TRUE(output->Write(DataOf(i)));
    return std::move(*output);
}

struct Way {
    const char* what;
    bool unnamed;
    ExistingFile existing;
    bool existingFiles; // a file stands under every destination
};

const Way kWays[] = {
    {"unnamed, new outputs", true, ExistingFile::Keep, false},
    {"unnamed, replacing", true, ExistingFile::Replace, true},
    {"named, new outputs", false, ExistingFile::Keep, false},
    {"named, replacing", false, ExistingFile::Replace, true},
};

constexpr std::size_t kOutputs = 10;

// The outputs' names in the folder, with the old files under them where the way replaces.
std::vector<fs::path> Destinations(const fs::path& folder, const Way& way) {
    std::vector<fs::path> destinations;
    for (std::size_t i = 0; i < kOutputs; ++i) {
        destinations.push_back(folder / ("out" + std::to_string(i)));
        if (way.existingFiles) {
            WriteWholeFile(destinations.back(), kOld);
        }
    }
    return destinations;
}

// The landing's first syncfs is held until every output is waiting, so the outputs make at most
// two groups (what had arrived by the first flush, and the rest). No output's name, nor any
// replacing rename, comes before the flush of its data; no owner is told before the names' flush;
// the folder is flushed once for each group, not once for each output.
TEST(OutputLanding, AGroupIsFlushedBeforeAnyOfItsOutputsTakesAName) {
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.what);
        ScratchFolder folder;
        const std::vector<fs::path> destinations = Destinations(folder.Path(), way);
        Told told;
        std::atomic<bool> othersWaiting{false};
        BeforeSyncfs([&](int) {
            while (!othersWaiting.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        AllowUnnamedTemporaries(way.unnamed);
        RecordSystemCalls(true);
        {
            OutputLanding landing(64);
            for (std::size_t i = 0; i < kOutputs; ++i) {
                landing.Add(Written(destinations[i], way.existing, i), std::nullopt, 0640,
                            told.For(i));
            }
            othersWaiting.store(true);
        }
        RecordSystemCalls(false);
        AllowUnnamedTemporaries(true);
        BeforeSyncfs({});

        const auto calls = RecordedSystemCalls();
        const std::uint64_t folderInode = InodeOf(folder.Path());
        EXPECT_LE(std::count_if(calls.begin(), calls.end(),
                                [&](const auto& call) {
                                    return call.name == "fsync" && call.file == folderInode;
                                }),
                  2)
            << "the folder was flushed for each output, not for each group";
        ASSERT_EQ(told.landings.size(), kOutputs);
        for (std::size_t i = 0; i < kOutputs; ++i) {
            SCOPED_TRACE(destinations[i]);
            EXPECT_TRUE(told.landings.at(i).named);
            EXPECT_TRUE(told.landings.at(i).nameFlushed);
            EXPECT_EQ(ReadWholeFile(destinations[i]), DataOf(i));
            EXPECT_EQ(fs::status(destinations[i]).permissions(), static_cast<fs::perms>(0640));
            const OutputCalls at = CallsOf(calls, destinations[i]);
            ASSERT_NE(at.lastWrite, std::string::npos) << "no write of the output recorded";
            ASSERT_NE(at.dataFlushed, std::string::npos) << "the data was never flushed";
            ASSERT_NE(at.named, std::string::npos) << "the output was never named";
            ASSERT_NE(at.nameFlushed, std::string::npos) << "the name was never flushed";
            EXPECT_LT(at.dataFlushed, at.named) << "named before its data was on the disk";
            EXPECT_LE(at.nameFlushed, told.callsBefore.at(i)) << "told before its name's flush";
        }
        EXPECT_EQ(folder.Listing().size(), kOutputs) << "a temporary was left";
    }
}

// Where the group's syncfs fails, each output is flushed by an fsync of its own before its name;
// where those fail too, no output takes its name, every owner hears the flush's error, and the
// files under the destinations stay as they were, with no temporary left beside them.
TEST(OutputLanding, AFailedGroupFlushFallsBackToEachOutputsOwnAndKeepsFailedOnesFromTheirNames) {
    for (const bool fsyncFails : {false, true}) {
        for (const auto& way : kWays) {
            SCOPED_TRACE(::testing::Message()
                         << way.what << (fsyncFails ? ", fsync fails" : ", fsync works"));
            ScratchFolder folder;
            const std::vector<fs::path> destinations = Destinations(folder.Path(), way);
            Told told;
            AllowUnnamedTemporaries(way.unnamed);
            RecordSystemCalls(true);
            {
                OutputLanding landing(64);
                for (std::size_t i = 0; i < kOutputs; ++i) {
                    auto output = Written(destinations[i], way.existing, i);
                    // Only the flushes of the landing fail, not the writing.
                    FailSyncfs(EIO);
                    FailFsync(fsyncFails ? std::optional<int>(EIO) : std::nullopt);
                    landing.Add(std::move(output), std::nullopt, std::nullopt, told.For(i));
                }
            }
            FailSyncfs(std::nullopt);
            FailFsync(std::nullopt);
            RecordSystemCalls(false);
            AllowUnnamedTemporaries(true);

            const auto calls = RecordedSystemCalls();
            ASSERT_EQ(told.landings.size(), kOutputs);
            for (std::size_t i = 0; i < kOutputs; ++i) {
                SCOPED_TRACE(destinations[i]);
                const Landing& landing = told.landings.at(i);
                if (fsyncFails) {
                    ASSERT_FALSE(landing.named);
                    EXPECT_EQ(landing.named.error().kind, ErrorKind::Io);
                    EXPECT_EQ(landing.named.error().number, EIO);
                    EXPECT_EQ(landing.named.error().path, destinations[i]);
                    if (way.existingFiles) {
                        EXPECT_EQ(ReadWholeFile(destinations[i]), kOld);
                    } else {
                        EXPECT_FALSE(fs::exists(destinations[i]));
                    }
                    continue;
                }
                EXPECT_TRUE(landing.named);
                EXPECT_EQ(ReadWholeFile(destinations[i]), DataOf(i));
                const OutputCalls at = CallsOf(calls, destinations[i]);
                EXPECT_TRUE(at.ownFsync) << "the data was not flushed by its own fsync";
                ASSERT_NE(at.named, std::string::npos);
                EXPECT_LT(at.dataFlushed, at.named) << "named before its data was on the disk";
            }
            EXPECT_EQ(folder.Listing().size(), way.existingFiles || !fsyncFails ? kOutputs : 0u)
                << "a temporary was left";
        }
    }
}

// A group whose syncfs takes long holds up only the outputs that found room, and the room counts
// the group being landed as well as those waiting (each holds its place in the live temporaries
// until it has its name): with room for four, the first output landing and three waiting, the
// fifth waits a moment, then commits on its own, on its own thread, flushed before its name.
TEST(OutputLanding, AnOutputFindingNoRoomBehindASlowFlushCommitsAlone) {
    ScratchFolder folder;
    Told told;
    std::atomic<bool> first{true};
    // Fifty times the time an output waits for room: the fifth output's own commit has that long.
    BeforeSyncfs([&](int) {
        if (first.exchange(false)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
    });
    RecordSystemCalls(true);
    {
        OutputLanding landing(4);
        for (std::size_t i = 0; i < 5; ++i) {
            landing.Add(Written(folder / ("out" + std::to_string(i)), ExistingFile::Keep, i),
                        std::nullopt, std::nullopt, told.For(i));
            if (i == 0) {
                // The first group is being flushed before the others arrive.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        std::lock_guard lock(told.mutex);
        ASSERT_EQ(told.landings.count(4), 1u) << "the fifth output waited for the slow flush";
        EXPECT_EQ(told.threads.at(4), std::this_thread::get_id());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(told.landings.count(i), 0u) << i << " did not wait for its group";
        }
    }
    RecordSystemCalls(false);
    BeforeSyncfs({});
    const auto calls = RecordedSystemCalls();
    const OutputCalls alone = CallsOf(calls, folder / "out4");
    EXPECT_TRUE(alone.ownFsync);
    EXPECT_LT(alone.dataFlushed, alone.named);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadWholeFile(folder / ("out" + std::to_string(i))), DataOf(i));
    }
}

// Beside a program writing much, a syncfs waits for all of that program's data: once one has
// been slow, the groups after it flush each output with its own fsync instead, and syncfs is not
// tried again within the next seconds.
TEST(OutputLanding, AfterASlowSyncfsGroupsFlushEachOutputInstead) {
    ScratchFolder folder;
    BeforeSyncfs([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    RecordSystemCalls(true);
    {
        OutputLanding landing(64);
        for (std::size_t i = 0; i < 6; ++i) {
            std::atomic<bool> landed{false};
            landing.Add(Written(folder / ("out" + std::to_string(i)), ExistingFile::Keep, i),
                        std::nullopt, std::nullopt, [&](Landing) { landed.store(true); });
            // One group for each output.
            while (!landed.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    RecordSystemCalls(false);
    BeforeSyncfs({});
    const auto calls = RecordedSystemCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const auto& call) { return call.name == "syncfs"; }),
              1);
    for (std::size_t i = 1; i < 6; ++i) {
        const OutputCalls at = CallsOf(calls, folder / ("out" + std::to_string(i)));
        EXPECT_TRUE(at.ownFsync) << i;
        EXPECT_LT(at.dataFlushed, at.named) << i;
    }
}

} // namespace
