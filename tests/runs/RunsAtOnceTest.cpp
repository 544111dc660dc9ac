// A run with several entries at work ends exactly as the same run one by one: the same events as
// far as the window sees them, the same failure and text, the same sources destroyed in the same
// order, the same files on disk byte for byte. The one difference a user may find: an entry after
// the failure that was already at work is completed, its output whole and its source kept.
#include "CipherFixture.h"
#include "FailureTexts.h"
#include "FileTree.h"
#include "FixedRandom.h"
#include "TestFiles.h"

#include "core/files/ThreadStart.h"
#include "core/i18n/StringTable.h"
#include "core/runs/RunFailure.h"
#include "core/runs/RunJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Kind = RunEvent::Kind;

constexpr const wchar_t* kPassPhrase = L"Winter4$Sonne";

enum class Entry {
    Good,            // a file of its own size
    Big,             // large enough that the entries after it finish while it is at work
    Missing,         // gone before the run reaches it: refused with "the file no longer exists"
    WrongPassPhrase, // a container made with another pass phrase
    Damaged,         // a container whose first block was changed: its length test fails
};

struct MixedRun {
    const char* name;
    RunDirection direction;
    std::vector<Entry> entries;
    bool destroySources;
    // A stop (Exit) is asked for once this entry's output is complete.
    std::optional<int> stopAt;
};

struct Ending {
    std::vector<std::pair<Kind, int>> milestones;
    std::optional<int> failedAt;
    std::wstring failureText; // the folder's path replaced by "<folder>"
    std::vector<std::string> destroyed;
    std::map<std::string, std::vector<std::uint8_t>> disk;
    int lastFinished = -1;
};

std::string PlainName(int index) {
    return "e" + std::to_string(index) + ".bin";
}

std::size_t PlainSize(Entry entry, int index) {
    if (entry == Entry::Big) {
        return 3 << 20;
    }
    return static_cast<std::size_t>(index) * 104729 % 400000 + 3;
}

std::vector<std::uint8_t> Plain(Entry entry, int index) {
    return PatternBytes(PlainSize(entry, index), static_cast<std::uint32_t>(index + 1));
}

class RunsAtOnce : public CipherFixture {
  protected:
    // Every output of the run as the whole-buffer algorithm writes it with the fixed filler words.
    static std::vector<std::uint8_t> ExpectedContainer(const std::vector<std::uint8_t>& plain) {
        return BuildContainer(Phrase(kPassPhrase), FixedFillerWord(0), FixedFillerWord(1),
                              static_cast<std::int32_t>(plain.size()), plain,
                              container::ContainerLength(plain.size()));
    }

    static std::string SourceName(const MixedRun& run, int index) {
        return run.direction == RunDirection::Encrypt ? PlainName(index)
                                                      : PlainName(index) + ".zyr";
    }
    static std::string OutputName(const MixedRun& run, int index) {
        return run.direction == RunDirection::Encrypt ? PlainName(index) + ".zyr"
                                                      : PlainName(index);
    }

    void Prepare(const fs::path& folder, const MixedRun& run) {
        for (int i = 0; i < static_cast<int>(run.entries.size()); ++i) {
            const Entry entry = run.entries[static_cast<std::size_t>(i)];
            if (entry == Entry::Missing) {
                continue;
            }
            const fs::path plain = folder / PlainName(i);
            WriteWholeFile(plain, Plain(entry, i));
            if (run.direction == RunDirection::Encrypt) {
                continue;
            }
            const fs::path container = plain.string() + ".zyr";
            ASSERT_TRUE(cipher.EncryptFile(
                plain, container,
                Phrase(entry == Entry::WrongPassPhrase ? L"another one" : kPassPhrase)));
            fs::remove(plain);
            if (entry == Entry::Damaged) {
                std::vector<std::uint8_t> bytes = ReadWholeFile(container);
                bytes[5] ^= 0x40;
                WriteWholeFile(container, bytes);
            }
        }
    }

    Ending Run(const fs::path& folder, const MixedRun& run, unsigned workers,
               std::optional<int> stopAt) {
        RunPlan plan;
        plan.direction = run.direction;
        plan.destroySources = run.destroySources;
        plan.workers = workers;
        for (int i = 0; i < static_cast<int>(run.entries.size()); ++i) {
            plan.sources.push_back((folder / SourceName(run, i)).wstring());
        }
        Ending ending;
        std::atomic<bool> destroying = false;
        plan.destroy = [&](const std::wstring& source, const FileIdentity&) {
            EXPECT_FALSE(destroying.exchange(true)) << "one source at a time";
            ending.destroyed.push_back(fs::path(source).filename().string());
            fs::remove(fs::path(source));
            destroying = false;
        };
        RunJob* running = nullptr;
        if (stopAt) {
            const fs::path stopping = folder / OutputName(run, *stopAt);
            plan.afterOutputWritten = [&running, stopping](const fs::path& output) {
                if (output == stopping) {
                    running->StopAfterCurrentFile();
                }
            };
        }
        std::mutex taking;
        std::vector<RunEvent> events;
        RunJob job(std::move(plan), PassPhrase::FromText(kPassPhrase), [&] {
            const std::lock_guard lock(taking);
            for (RunEvent& event : running->TakeEvents()) {
                events.push_back(std::move(event));
            }
        });
        running = &job;
        job.Start();
        job.Wait();
        EXPECT_TRUE(job.TakeEvents().empty());

        int entry = -1;
        for (const RunEvent& event : events) {
            if (event.kind == Kind::Progress) {
                EXPECT_EQ(event.index, entry) << "progress only of the entry shown";
                continue;
            }
            ending.milestones.emplace_back(event.kind, event.index);
            entry = event.index;
            if (event.kind == Kind::FileFinished) {
                ending.lastFinished = event.index;
            }
            if (event.kind == Kind::Failed) {
                ending.failedAt = event.index;
                ending.failureText = RunFailureText(event.error, m_texts);
                const std::wstring path = folder.wstring();
                for (auto at = ending.failureText.find(path); at != std::wstring::npos;
                     at = ending.failureText.find(path)) {
                    ending.failureText.replace(at, path.size(), L"<folder>");
                }
            }
        }
        for (const fs::path& file : FilesBelow(folder)) {
            ending.disk[fs::relative(file, folder).generic_string()] = ReadWholeFile(file);
        }
        return ending;
    }

    // What a complete output of the entry holds.
    static std::vector<std::uint8_t> CompleteOutput(const MixedRun& run, int index) {
        const auto plain = Plain(run.entries[static_cast<std::size_t>(index)], index);
        return run.direction == RunDirection::Encrypt ? ExpectedContainer(plain) : plain;
    }

    // The one-by-one ending itself: every output present is complete and byte-compatible, every
    // source the run did not reach is as it was, and no temporary is left.
    static void CheckOneByOne(const MixedRun& run, const Ending& ending) {
        const int count = static_cast<int>(run.entries.size());
        const int reached = ending.failedAt ? *ending.failedAt : ending.lastFinished;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const auto output = ending.disk.find(OutputName(run, i));
            EXPECT_EQ(output != ending.disk.end(), i <= ending.lastFinished)
                << "an output exactly for each entry finished";
            if (output != ending.disk.end()) {
                EXPECT_TRUE(output->second == CompleteOutput(run, i));
            }
            if (i > reached) {
                EXPECT_EQ(ending.disk.count(SourceName(run, i)),
                          run.entries[static_cast<std::size_t>(i)] == Entry::Missing ? 0u : 1u)
                    << "untouched";
            }
        }
        for (const auto& [name, bytes] : ending.disk) {
            EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
    }

    static inline const StringTable m_texts = FailureTexts();
};

TEST_F(RunsAtOnce, MixedRunsEndAsTheyDoOneByOne) {
    using enum Entry;
    const RunDirection encrypt = RunDirection::Encrypt;
    const RunDirection decrypt = RunDirection::Decrypt;
    const MixedRun runs[] = {
        {"good files, originals kept",
         encrypt,
         {Big, Good, Good, Good, Good, Good, Good, Good},
         false,
         {}},
        {"good files, originals destroyed",
         encrypt,
         {Good, Big, Good, Good, Good, Good, Good},
         true,
         {}},
        {"a refusal midway, originals destroyed",
         encrypt,
         {Big, Good, Good, Missing, Good, Good, Good},
         true,
         {}},
        {"a refusal first", encrypt, {Missing, Good, Good, Good}, true, {}},
        {"a wrong pass phrase behind a large container",
         decrypt,
         {Big, Good, Good, WrongPassPhrase, Good, Good, Good},
         true,
         {}},
        {"a damaged container, containers kept",
         decrypt,
         {Good, Damaged, Good, Good, Good},
         false,
         {}},
        {"a damaged container before a wrong pass phrase",
         decrypt,
         {Good, Big, Damaged, WrongPassPhrase, Good, Good},
         true,
         {}},
        {"good containers destroyed", decrypt, {Good, Good, Big, Good, Good, Good}, true, {}},
        {"stopped during the run, originals destroyed",
         encrypt,
         {Good, Big, Good, Good, Good, Good, Good, Good, Good, Good},
         true,
         1},
        {"stopped during the run, containers kept",
         decrypt,
         {Big, Good, Good, Good, Good, Good},
         false,
         0},
    };
    for (const MixedRun& run : runs) {
        for (const unsigned workers : {3u, 0u}) {
            SCOPED_TRACE(std::string(run.name) + ", workers " + std::to_string(workers));
            ScratchFolder atOnce;
            Prepare(atOnce.Path(), run);
            const Ending several = Run(atOnce.Path(), run, workers, run.stopAt);
            // A stop lets every entry at work finish; one by one, the same stop comes at the last
            // of them.
            std::optional<int> stopAt = run.stopAt;
            if (stopAt) {
                ASSERT_GE(several.lastFinished, *stopAt);
                stopAt = several.lastFinished;
            }
            ScratchFolder oneByOne;
            Prepare(oneByOne.Path(), run);
            const Ending one = Run(oneByOne.Path(), run, 1, stopAt);
            CheckOneByOne(run, one);

            EXPECT_EQ(several.milestones, one.milestones);
            EXPECT_EQ(several.failedAt, one.failedAt);
            EXPECT_EQ(several.failureText, one.failureText);
            EXPECT_EQ(several.destroyed, one.destroyed);
            std::map<std::string, std::vector<std::uint8_t>> disk = several.disk;
            if (one.failedAt) {
                for (int i = *one.failedAt + 1; i < static_cast<int>(run.entries.size()); ++i) {
                    const auto extra = disk.find(OutputName(run, i));
                    if (extra != disk.end() && one.disk.count(OutputName(run, i)) == 0) {
                        SCOPED_TRACE("entry " + std::to_string(i) + " after the failure");
                        EXPECT_TRUE(extra->second == CompleteOutput(run, i)) << "completed";
                        EXPECT_EQ(disk.count(SourceName(run, i)), 1u) << "and kept";
                        disk.erase(extra);
                    }
                }
            }
            EXPECT_TRUE(disk == one.disk) << "the same files, byte for byte";
        }
    }
}

// The later entry is surely at work when the earlier one fails: it is completed and its source
// kept, and the window hears of the failure alone.
TEST_F(RunsAtOnce, AnEntryAfterTheFailureAlreadyAtWorkIsCompletedAndKept) {
    const MixedRun run{
        "", RunDirection::Encrypt, {Entry::Good, Entry::Good, Entry::Good}, true, {}};
    ScratchFolder folder;
    Prepare(folder.Path(), run);
    RunPlan plan;
    plan.destroySources = true;
    plan.workers = 2;
    for (int i = 0; i < 3; ++i) {
        plan.sources.push_back((folder / SourceName(run, i)).wstring());
    }
    std::vector<std::wstring> destroyed;
    plan.destroy = [&](const std::wstring& source, const FileIdentity&) {
        destroyed.push_back(source);
        fs::remove(fs::path(source));
    };
    const fs::path first = folder / OutputName(run, 0);
    const fs::path second = folder / OutputName(run, 1);
    std::atomic<bool> secondWritten = false;
    plan.afterOutputWritten = [&](const fs::path& output) {
        if (output == second) {
            secondWritten = true;
        } else if (output == first) {
            // The first output is damaged only once the second is complete.
            for (int i = 0; i < 1000 && !secondWritten; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_TRUE(secondWritten.load());
            std::vector<std::uint8_t> bytes = ReadWholeFile(output);
            bytes.back() ^= 0x01;
            WriteWholeFile(output, bytes);
        }
    };
    RunJob job(std::move(plan), PassPhrase::FromText(kPassPhrase), [] {});
    job.Start();
    job.Wait();
    std::vector<std::pair<Kind, int>> milestones;
    for (const RunEvent& event : job.TakeEvents()) {
        if (event.kind != Kind::Progress) {
            milestones.emplace_back(event.kind, event.index);
        }
    }
    EXPECT_EQ(milestones,
              (std::vector<std::pair<Kind, int>>{{Kind::FileStarted, 0}, {Kind::Failed, 0}}));
    EXPECT_TRUE(destroyed.empty()) << "no source goes after the failure";
    EXPECT_EQ(ReadWholeFile(folder / SourceName(run, 0)), Plain(Entry::Good, 0));
    EXPECT_EQ(ReadWholeFile(folder / SourceName(run, 1)), Plain(Entry::Good, 1));
    EXPECT_TRUE(ReadWholeFile(second) == CompleteOutput(run, 1)) << "the one at work completed";
    EXPECT_EQ(ReadWholeFile(folder / SourceName(run, 2)), Plain(Entry::Good, 2));
    EXPECT_FALSE(fs::exists(folder / OutputName(run, 2))) << "the one after it never started";
}

// At most the workers' number of entries is at work at once (each holds its own buffers), and
// more than one is.
TEST_F(RunsAtOnce, NoMoreEntriesAreAtWorkThanThereAreWorkers) {
    ScratchFolder folder;
    RunPlan plan;
    plan.workers = 3;
    for (int i = 0; i < 12; ++i) {
        const fs::path source = folder / PlainName(i);
        WriteWholeFile(source, PatternBytes(20000, static_cast<std::uint32_t>(i)));
        plan.sources.push_back(source.wstring());
    }
    std::atomic<int> atWork = 0;
    std::atomic<int> most = 0;
    plan.afterOutputWritten = [&](const fs::path&) {
        const int now = ++atWork;
        for (int seen = most; seen < now && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        --atWork;
    };
    RunJob job(std::move(plan), PassPhrase::FromText(kPassPhrase), [] {});
    job.Start();
    job.Wait();
    EXPECT_LE(most.load(), 3);
    EXPECT_GE(most.load(), 2) << "the entries are at work side by side";
    EXPECT_EQ(FilesBelow(folder.Path()).size(), 24u);
}

// Workers the system refuses are done without: the run goes on with those that started and ends
// as it does one by one.
TEST_F(RunsAtOnce, ARunWithFewerThreadsThanAskedForEndsAsOneByOne) {
    const MixedRun run{
        "", RunDirection::Encrypt, {Entry::Good, Entry::Good, Entry::Good, Entry::Good}, true, {}};
    ScratchFolder folder;
    Prepare(folder.Path(), run);
    LimitThreadStarts(1u);
    const Ending ending = Run(folder.Path(), run, 4, {});
    LimitThreadStarts(std::nullopt);
    CheckOneByOne(run, ending);
    EXPECT_EQ(ending.lastFinished, 3);
    EXPECT_EQ(ending.destroyed, (std::vector<std::string>{"e0.bin", "e1.bin", "e2.bin", "e3.bin"}));
}

} // namespace
