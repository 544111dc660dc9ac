// The run's worker on real files, one entry at a time: the order of its events, verification before
// a source goes, the first failure ending the run, and stopping after the current file.
#include "FailureTexts.h"
#include "FileTree.h"
#include "TestFiles.h"

#include "core/crypto/clsTwofish.h"
#include "core/files/ThreadStart.h"
#include "core/i18n/StringTable.h"
#include "core/runs/RunFailure.h"
#include "core/runs/RunJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Kind = RunEvent::Kind;

constexpr const wchar_t* kPassPhrase = L"Winter4$Sonne";

struct Outcome {
    std::vector<RunEvent> events;
    std::vector<std::wstring> destroyed;
};

// Runs a plan to its end and keeps every event; destroying a source removes it and notes it.
class RunFixture : public ::testing::Test {
  protected:
    // One entry at a time unless the plan asks for more: the runs with several at once are
    // compared with these in RunsAtOnceTest.cpp.
    Outcome Run(RunPlan plan, const wchar_t* passPhrase = kPassPhrase) {
        if (plan.workers == 0) {
            plan.workers = 1;
        }
        Outcome outcome;
        plan.destroy = [&outcome](const std::wstring& source, const FileIdentity& processed) {
            const auto found = IdentityOf(source);
            EXPECT_TRUE(found && SameFileUnchanged(*found, processed))
                << "the identity handed to destroy is the source's own";
            outcome.destroyed.push_back(source);
            fs::remove(fs::path(source));
        };
        // The events are taken only when a wake says they wait, as the window side takes them:
        // an event raised without a wake after it would be left over at the end.
        // The last wake may come after Wait has returned: the job is gone only once its workers
        // are.
        std::mutex taking;
        {
            RunJob job(std::move(plan), PassPhrase::FromText(passPhrase), [&] {
                const std::lock_guard lock(taking);
                for (RunEvent& event : m_job->TakeEvents()) {
                    outcome.events.push_back(std::move(event));
                }
            });
            m_job = &job;
            job.Start();
            job.Wait();
            EXPECT_TRUE(job.TakeEvents().empty()) << "every event was followed by a wake";
            EXPECT_TRUE(job.Ended());
        }
        m_job = nullptr;
        return outcome;
    }

    std::wstring Source(const std::string& name, std::size_t size, std::uint32_t seed) {
        const fs::path path = m_folder / name;
        WriteWholeFile(path, PatternBytes(size, seed));
        return path.wstring();
    }

    static std::vector<std::uint8_t> Decrypted(const fs::path& container) {
        clsTwofish cipher;
        std::vector<std::uint8_t> plain;
        const auto read = cipher.ReadContainer(
            container, PassPhrase::FromText(kPassPhrase), [&](std::span<const std::uint8_t> bytes) {
                plain.insert(plain.end(), bytes.begin(), bytes.end());
            });
        EXPECT_TRUE(read.has_value());
        return plain;
    }

    // The event kinds per entry, without the Progress events in between.
    static std::vector<std::pair<Kind, int>> Milestones(const std::vector<RunEvent>& events) {
        std::vector<std::pair<Kind, int>> milestones;
        for (const RunEvent& event : events) {
            if (event.kind != Kind::Progress) {
                milestones.emplace_back(event.kind, event.index);
            }
        }
        return milestones;
    }

    static inline const StringTable m_texts = FailureTexts();
    ScratchFolder m_folder;
    RunJob* m_job = nullptr;
};

TEST_F(RunFixture, EncryptsEveryEntryInOrderWithItsProgressBetweenStartAndFinish) {
    RunPlan plan;
    plan.sources = {Source("a.txt", 70000, 1), Source("b.bin", 3, 2), Source("c", 1 << 20, 3)};
    const Outcome outcome = Run(plan);

    EXPECT_EQ(Milestones(outcome.events),
              (std::vector<std::pair<Kind, int>>{{Kind::FileStarted, 0},
                                                 {Kind::FileFinished, 0},
                                                 {Kind::FileStarted, 1},
                                                 {Kind::FileFinished, 1},
                                                 {Kind::FileStarted, 2},
                                                 {Kind::FileFinished, 2}}));
    int entry = -1;
    std::int32_t last = 0;
    for (const RunEvent& event : outcome.events) {
        if (event.kind == Kind::FileStarted) {
            entry = event.index;
            last = 0;
        } else if (event.kind == Kind::Progress) {
            EXPECT_EQ(event.index, entry);
            EXPECT_GE(event.percentage, last) << "progress never goes back within a file";
            EXPECT_LE(event.percentage, 100);
            last = event.percentage;
        } else if (event.kind == Kind::FileFinished) {
            EXPECT_EQ(last, 100) << "entry " << event.index << " reached 100 before it finished";
        }
    }
    const std::uint32_t seeds[] = {1, 2, 3};
    const std::size_t sizes[] = {70000, 3, 1 << 20};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(fs::exists(fs::path(plan.sources[i])))
            << "without the delete option sources stay";
        EXPECT_EQ(Decrypted(plan.sources[i] + L".zyr"), PatternBytes(sizes[i], seeds[i]));
    }
    EXPECT_TRUE(outcome.destroyed.empty());
}

// Without a thread for the run it ends at once with its first entry failed, every file as it was.
TEST_F(RunFixture, ARunWithoutAThreadFailsItsFirstEntryAndTouchesNothing) {
    RunPlan plan;
    plan.destroySources = true;
    plan.sources = {Source("a.txt", 70000, 1)};
    LimitThreadStarts(0u);
    const Outcome outcome = Run(plan);
    LimitThreadStarts(std::nullopt);
    EXPECT_EQ(Milestones(outcome.events), (std::vector<std::pair<Kind, int>>{{Kind::Failed, 0}}));
    EXPECT_TRUE(outcome.destroyed.empty());
    EXPECT_TRUE(ReadWholeFile(plan.sources[0]) == PatternBytes(70000, 1));
    EXPECT_FALSE(fs::exists(fs::path(plan.sources[0] + L".zyr")));
}

TEST_F(RunFixture, SourcesGoOnlyAfterTheirOutputReadsBackAsWritten) {
    RunPlan plan;
    plan.sources = {Source("one.txt", 5000, 4), Source("two.txt", 6000, 5)};
    plan.destroySources = true;
    const Outcome encrypted = Run(plan);
    EXPECT_EQ(encrypted.destroyed, plan.sources);
    for (const std::wstring& source : plan.sources) {
        EXPECT_FALSE(fs::exists(fs::path(source)));
    }

    RunPlan back;
    back.direction = RunDirection::Decrypt;
    back.destroySources = true;
    back.sources = {plan.sources[0] + L".zyr", plan.sources[1] + L".zyr"};
    const Outcome decrypted = Run(back);
    EXPECT_EQ(decrypted.destroyed, back.sources);
    EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[0])), PatternBytes(5000, 4));
    EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[1])), PatternBytes(6000, 5));
}

// Paths beyond 260 characters: a file deep in a tree, and one whose container name just fits while
// the temporary beside it (14 characters more) does not.
TEST_F(RunFixture, FilesOfPathsBeyondTheShortLimitGoBothWaysAndTheirSourcesGo) {
    const fs::path deep = m_folder / DeepName(300);
    fs::create_directories(deep);
    const std::size_t fitting = 259 - std::string(".zyr").size();
    const std::size_t base = m_folder.Path().native().size() + 1;
    ASSERT_LT(base, fitting);
    RunPlan plan;
    plan.sources = {Source(DeepName(300) + "/deep.txt", 70000, 6),
                    Source(std::string(fitting - base, 'n'), 3000, 7)};
    ASSERT_EQ(plan.sources[1].size() + 4, 259u);
    ASSERT_GT(plan.sources[0].size(), 300u);
    plan.destroySources = true;
    const Outcome encrypted = Run(plan);
    EXPECT_EQ(Milestones(encrypted.events).size(), 4u) << "both entries started and finished";
    EXPECT_EQ(encrypted.destroyed, plan.sources);

    RunPlan back;
    back.direction = RunDirection::Decrypt;
    back.destroySources = true;
    back.sources = {plan.sources[0] + L".zyr", plan.sources[1] + L".zyr"};
    const Outcome decrypted = Run(back);
    EXPECT_EQ(Milestones(decrypted.events).size(), 4u) << "both entries started and finished";
    EXPECT_EQ(decrypted.destroyed, back.sources);
    EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[0])), PatternBytes(70000, 6));
    EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[1])), PatternBytes(3000, 7));
    std::vector<fs::path> left = FilesBelow(m_folder.Path());
    std::sort(left.begin(), left.end());
    std::vector<fs::path> expected = {plan.sources[0], plan.sources[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "no container and no temporary is left beside either file";
}

// An output damaged after it was written (a disk or another program at work) must never cost the
// original: the source stays, the suspect output stays under its name, the rest is not touched.
TEST_F(RunFixture, AnOutputThatDoesNotReadBackKeepsItsSourceAndEndsTheRun) {
    for (const RunDirection direction : {RunDirection::Encrypt, RunDirection::Decrypt}) {
        SCOPED_TRACE(direction == RunDirection::Encrypt ? "encrypt" : "decrypt");
        RunPlan plan;
        plan.direction = direction;
        plan.destroySources = true;
        const std::string tag = direction == RunDirection::Encrypt ? "e" : "d";
        std::vector<std::wstring> plain = {Source(tag + "1.txt", 4000, 6),
                                           Source(tag + "2.txt", 4000, 7),
                                           Source(tag + "3.txt", 4000, 8)};
        plan.sources = plain;
        if (direction == RunDirection::Decrypt) {
            clsTwofish cipher;
            for (std::wstring& source : plan.sources) {
                ASSERT_TRUE(cipher.EncryptFile(source, source + L".zyr",
                                               PassPhrase::FromText(kPassPhrase)));
                fs::remove(fs::path(source));
                source += L".zyr";
            }
        }
        const fs::path damaged = RunDestinationOf(direction, plan.sources[1]);
        plan.afterOutputWritten = [damaged](const fs::path& output) {
            if (output == damaged) {
                std::vector<std::uint8_t> bytes = ReadWholeFile(output);
                bytes[bytes.size() / 2] ^= 0x01;
                WriteWholeFile(output, bytes);
            }
        };
        const Outcome outcome = Run(plan);

        EXPECT_EQ(outcome.destroyed, std::vector<std::wstring>{plan.sources[0]});
        ASSERT_FALSE(outcome.events.empty());
        const RunEvent& failure = outcome.events.back();
        EXPECT_EQ(failure.kind, Kind::Failed);
        EXPECT_EQ(failure.index, 1);
        EXPECT_EQ(failure.error.kind, ErrorKind::NotAsWritten);
        const std::wstring reported = RunFailureText(failure.error, m_texts);
        EXPECT_NE(reported.find(damaged.wstring()), std::wstring::npos);
        EXPECT_NE(reported.find(L"The original is kept."), std::wstring::npos);
        EXPECT_TRUE(fs::exists(fs::path(plan.sources[1]))) << "the source is kept";
        EXPECT_TRUE(fs::exists(damaged)) << "the suspect output stays under its name";
        EXPECT_TRUE(fs::exists(fs::path(plan.sources[2])));
        EXPECT_FALSE(fs::exists(RunDestinationOf(direction, plan.sources[2])));
    }
}

// A source written to or put in its place after it was read holds data its output lacks: the run
// keeps it and ends with a text saying so. Windows keeps writers and replacements out of the source
// while the run holds it, so there neither change can happen and the source goes as processed.
TEST_F(RunFixture, ASourceChangedAfterItWasReadIsKeptAndEndsTheRun) {
#ifdef _WIN32
    constexpr bool kChangesGetIn = false;
#else
    constexpr bool kChangesGetIn = true;
#endif
    struct Change {
        const char* what;
        std::function<bool(const fs::path& source)> apply; // whether the platform let it happen
    };
    const Change changes[] = {
        {"appended to",
         [](const fs::path& source) {
             std::ofstream out(source, std::ios::binary | std::ios::app);
             out << "more";
             out.close();
             return !out.fail();
         }},
        {"replaced by rename",
         [](const fs::path& source) {
             const fs::path newer = source.wstring() + L".new";
             WriteWholeFile(newer, PatternBytes(4000, 99));
             std::error_code failed;
             fs::rename(newer, source, failed);
             return !failed;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::string tag = change.what;
        RunPlan plan;
        plan.destroySources = true;
        plan.sources = {Source(tag + " 1.txt", 4000, 15), Source(tag + " 2.txt", 4000, 16),
                        Source(tag + " 3.txt", 4000, 17)};
        const fs::path changed = plan.sources[1];
        std::vector<std::uint8_t> after;
        plan.afterOutputWritten = [&](const fs::path& output) {
            if (output == changed.wstring() + L".zyr") {
                EXPECT_EQ(change.apply(changed), kChangesGetIn);
                after = ReadWholeFile(changed);
            }
        };
        const Outcome outcome = Run(plan);

        EXPECT_EQ(Decrypted(changed.wstring() + L".zyr"), PatternBytes(4000, 16));
        if (!kChangesGetIn) {
            EXPECT_EQ(outcome.destroyed, plan.sources);
            continue;
        }
        EXPECT_EQ(outcome.destroyed, std::vector<std::wstring>{plan.sources[0]});
        EXPECT_EQ(ReadWholeFile(changed), after) << "the changed source is kept as it is now";
        ASSERT_FALSE(outcome.events.empty());
        const RunEvent& failure = outcome.events.back();
        EXPECT_EQ(failure.kind, Kind::Failed);
        EXPECT_EQ(failure.index, 1);
        EXPECT_EQ(failure.error.kind, ErrorKind::SourceChanged);
        EXPECT_EQ(RunFailureText(failure.error, m_texts),
                  L"Die Datei wurde ver\u00E4ndert oder ersetzt, nachdem sie gelesen wurde.\r\n"
                  L"Das Original bleibt erhalten.\r\nThe file was changed or replaced after it "
                  L"was read.\r\nThe original is kept.");
        EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[2])), PatternBytes(4000, 17)) << "untouched";
        EXPECT_FALSE(fs::exists(fs::path(plan.sources[2] + L".zyr")));
    }
}

TEST_F(RunFixture, AWrongPassPhraseStopsAtThatContainerAndWritesNothingForIt) {
    clsTwofish cipher;
    RunPlan plan;
    plan.direction = RunDirection::Decrypt;
    plan.destroySources = true;
    for (int i = 0; i < 3; ++i) {
        const std::wstring source = Source("w" + std::to_string(i) + ".txt", 100, 9);
        ASSERT_TRUE(cipher.EncryptFile(
            source, source + L".zyr", PassPhrase::FromText(i == 1 ? L"another one" : kPassPhrase)));
        fs::remove(fs::path(source));
        plan.sources.push_back(source + L".zyr");
    }
    const Outcome outcome = Run(plan);

    EXPECT_EQ(Milestones(outcome.events),
              (std::vector<std::pair<Kind, int>>{{Kind::FileStarted, 0},
                                                 {Kind::FileFinished, 0},
                                                 {Kind::FileStarted, 1},
                                                 {Kind::Failed, 1}}));
    EXPECT_EQ(outcome.events.back().error.kind, ErrorKind::WrongPassPhrase);
    EXPECT_EQ(RunFailureText(outcome.events.back().error, m_texts),
              L"wrong pass phrase\r\nor damaged container");
    EXPECT_EQ(outcome.destroyed, std::vector<std::wstring>{plan.sources[0]});
    EXPECT_FALSE(fs::exists(m_folder / "w1.txt"));
    EXPECT_TRUE(fs::exists(fs::path(plan.sources[1])));
    EXPECT_TRUE(fs::exists(fs::path(plan.sources[2])));
    EXPECT_FALSE(fs::exists(m_folder / "w2.txt"));
}

// Exit during a run: the file being processed is finished whole (and its source destroyed after
// verification), and no further file is started.
TEST_F(RunFixture, StoppingAfterTheCurrentFileFinishesItAndStartsNoOther) {
    RunPlan plan;
    plan.destroySources = true;
    plan.sources = {Source("s1.txt", 3000, 10), Source("s2.txt", 2 << 20, 11),
                    Source("s3.txt", 3000, 12)};
    const fs::path second = plan.sources[1];
    // The request comes while the second file's output is complete but not yet verified.
    plan.afterOutputWritten = [this, second](const fs::path& output) {
        if (output == second.wstring() + L".zyr") {
            m_job->StopAfterCurrentFile();
        }
    };
    const Outcome outcome = Run(plan);

    EXPECT_EQ(Milestones(outcome.events),
              (std::vector<std::pair<Kind, int>>{{Kind::FileStarted, 0},
                                                 {Kind::FileFinished, 0},
                                                 {Kind::FileStarted, 1},
                                                 {Kind::FileFinished, 1}}));
    EXPECT_EQ(outcome.destroyed, (std::vector<std::wstring>{plan.sources[0], plan.sources[1]}));
    EXPECT_EQ(Decrypted(plan.sources[1] + L".zyr"), PatternBytes(2 << 20, 11));
    EXPECT_EQ(ReadWholeFile(fs::path(plan.sources[2])), PatternBytes(3000, 12)) << "untouched";
    EXPECT_FALSE(fs::exists(fs::path(plan.sources[2] + L".zyr")));
}

// Whatever a step throws becomes the run's failure; it never leaves the worker thread.
TEST_F(RunFixture, AnExceptionInAStepIsTheRunsFailure) {
    RunPlan plan;
    plan.sources = {Source("x1.txt", 100, 13), Source("x2.txt", 100, 14)};
    plan.afterOutputWritten = [](const fs::path&) { throw std::bad_alloc(); };
    const Outcome outcome = Run(plan);

    EXPECT_EQ(Milestones(outcome.events),
              (std::vector<std::pair<Kind, int>>{{Kind::FileStarted, 0}, {Kind::Failed, 0}}));
    EXPECT_EQ(outcome.events.back().error.kind, ErrorKind::Unexpected);
    EXPECT_NE(
        RunFailureText(outcome.events.back().error, m_texts).find(L"An unexpected error occurred"),
        std::wstring::npos);
    EXPECT_TRUE(fs::exists(fs::path(plan.sources[0])));
    EXPECT_FALSE(fs::exists(fs::path(plan.sources[1] + L".zyr")));
}

TEST_F(RunFixture, AnEmptyPlanEndsWithoutAnEvent) {
    const Outcome outcome = Run(RunPlan{});
    EXPECT_TRUE(outcome.events.empty());
}

TEST(RunDestination, ContainerBesideTheFileOrTheNameWithoutItsLastExtension) {
    EXPECT_EQ(RunDestinationOf(RunDirection::Encrypt, L"C:\\x\\a.txt"), L"C:\\x\\a.txt.zyr");
    EXPECT_EQ(RunDestinationOf(RunDirection::Decrypt, L"C:\\x\\x.tar.gz.zyr"), L"C:\\x\\x.tar.gz");
    EXPECT_EQ(RunDestinationOf(RunDirection::Decrypt, L"C:\\x\\notes.zyr"), L"C:\\x\\notes");
}

} // namespace
