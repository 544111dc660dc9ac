// The order a run with several entries at work shows: whatever order the workers finish in, the
// window hears of the entries in list order, and a source's turn to go comes only after every
// entry before it.
#include "core/runs/RunOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = RunEvent::Kind;
using Turn = RunOrder::Turn;

Error Failure(ErrorKind kind) {
    Error error;
    error.kind = kind;
    return error;
}

// "S0" started, "P0:40" progress, "F0" finished, "X0" failed: the events as short words.
std::vector<std::string> Words(const std::deque<RunEvent>& events) {
    std::vector<std::string> words;
    for (const RunEvent& event : events) {
        const std::string index = std::to_string(event.index);
        switch (event.kind) {
        case Kind::FileStarted:
            words.push_back("S" + index);
            break;
        case Kind::Progress:
            words.push_back("P" + index + ":" + std::to_string(event.percentage));
            break;
        case Kind::FileFinished:
            words.push_back("F" + index);
            break;
        case Kind::Failed:
            words.push_back("X" + index);
            break;
        }
    }
    return words;
}

using Shown = std::vector<std::string>;

TEST(RunOrder, EntriesFinishedOutOfOrderAreShownInListOrderWithTheirLatestProgress) {
    std::deque<RunEvent> shown;
    RunOrder order(3, shown);
    ASSERT_EQ(order.Take(), 0);
    ASSERT_EQ(order.Take(), 1);
    ASSERT_EQ(order.Take(), 2);
    EXPECT_EQ(Words(shown), (Shown{"S0"})) << "only the earliest entry is shown at work";
    order.Progress(0, 0);
    order.Progress(2, 0);
    order.Progress(2, 100);
    order.Finished(2);
    order.Progress(1, 10);
    order.Progress(1, 40);
    order.Progress(0, 50);
    EXPECT_EQ(Words(shown), (Shown{"S0", "P0:0", "P0:50"}));
    order.Progress(0, 100);
    order.Finished(0);
    EXPECT_EQ(Words(shown), (Shown{"S0", "P0:0", "P0:50", "P0:100", "F0", "S1", "P1:40"}));
    order.Progress(1, 41);
    order.Progress(1, 100);
    order.Finished(1);
    EXPECT_EQ(Words(shown), (Shown{"S0", "P0:0", "P0:50", "P0:100", "F0", "S1", "P1:40", "P1:41",
                                   "P1:100", "F1", "S2", "P2:100", "F2"}));
    EXPECT_EQ(order.Take(), std::nullopt);
}

// The first failure in list order is the run's, whichever came first in time: the window hears of
// no entry after it, and no entry is handed out after any failure.
TEST(RunOrder, TheFirstFailureInListOrderEndsWhatTheWindowHears) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> steps; // 'F' finished, 'X' failed, in time order
        Shown expected;
        ErrorKind reported;
    };
    const Case cases[] = {
        {"a later entry fails first, the earlier ones finish",
         {{'X', 2}, {'F', 1}, {'F', 0}},
         {"S0", "F0", "S1", "F1", "S2", "X2"},
         ErrorKind::WrongPassPhrase},
        {"a later entry fails, then an earlier one",
         {{'X', 2}, {'X', 1}, {'F', 0}},
         {"S0", "F0", "S1", "X1"},
         ErrorKind::SourceMissing},
        {"the earliest fails while the later ones finish",
         {{'F', 2}, {'F', 1}, {'X', 0}},
         {"S0", "X0"},
         ErrorKind::SourceMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<RunEvent> shown;
        RunOrder order(4, shown);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(order.Take(), i);
        }
        for (const auto& [step, index] : c.steps) {
            if (step == 'F') {
                order.Finished(index);
                continue;
            }
            order.Failed(
                index, Failure(index == 2 ? ErrorKind::WrongPassPhrase : ErrorKind::SourceMissing));
            EXPECT_EQ(order.Take(), std::nullopt) << "nothing is started after a failure";
        }
        EXPECT_EQ(Words(shown), c.expected);
        EXPECT_EQ(shown.back().error.kind, c.reported);
    }
}

TEST(RunOrder, StoppedItHandsOutNothingMoreAndShowsTheEntriesAtWorkToTheirEnd) {
    std::deque<RunEvent> shown;
    RunOrder order(5, shown);
    ASSERT_EQ(order.Take(), 0);
    ASSERT_EQ(order.Take(), 1);
    order.Stop();
    EXPECT_EQ(order.Take(), std::nullopt);
    order.Finished(1);
    order.Finished(0);
    EXPECT_EQ(Words(shown), (Shown{"S0", "F0", "S1", "F1"}));
}

// Sources go one after another in list order; after an earlier entry's failure the later ones at
// work keep theirs.
TEST(RunOrder, ASourcesTurnComesAfterEveryEntryBeforeItAndNeverAfterAFailure) {
    std::deque<RunEvent> shown;
    RunOrder order(4, shown);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(order.Take(), i);
    }
    EXPECT_EQ(order.DestroyTurn(0), Turn::Destroy);
    EXPECT_EQ(order.DestroyTurn(1), Turn::Wait);
    EXPECT_EQ(order.DestroyTurn(3), Turn::Wait);
    order.Finished(0);
    EXPECT_EQ(order.DestroyTurn(1), Turn::Destroy);
    EXPECT_EQ(order.DestroyTurn(2), Turn::Wait);
    order.Failed(2, Failure(ErrorKind::NotAsWritten));
    EXPECT_EQ(order.DestroyTurn(1), Turn::Destroy) << "an entry before the failure still goes";
    EXPECT_EQ(order.DestroyTurn(3), Turn::Keep);
    order.Finished(1);
    order.Finished(3);
    EXPECT_EQ(Words(shown), (Shown{"S0", "F0", "S1", "F1", "S2", "X2"}));
}

} // namespace
