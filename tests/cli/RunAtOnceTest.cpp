// Several items at once against one after another: over runs that mix good items, items the engine
// refuses, items whose output fails its read-back and --delete, both ways must end with the same
// files, the same counts and exit code, and the same reports in the items' order.
#include "CliFiles.h"
#include "TestFiles.h"
#include "cli/ProgressDisplay.h"
#include "cli/Run.h"
#include "core/files/ThreadStart.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// Containers made with this pass phrase are refused, because each run uses kPassPhrase.
const std::string kWrong = "not the right one";
// Large enough that its item is still at work when the small ones after it have finished.
const std::string kBig(6 << 20, 'q');

// One run and what it must leave behind. The inputs are names relative to the work folder, and
// done and failed add up to the planned items, which can outnumber the inputs when one of them is
// a folder.
struct MixedRun {
    const char* what;
    Direction direction;
    bool deleteSources;
    std::vector<TreeFile> before;
    std::vector<std::string> inputs;
    // Matched by file name alone, without the folder.
    std::set<std::string> lostOutputs; // removed as soon as written: their read-back fails
    int exitCode;
    std::size_t done;
    std::size_t failed;
    std::vector<TreeFile> after;
    std::vector<std::string> reported; // the items whose failures are reported, in this order
};

// In the first row big.txt and b.txt lose their outputs, so two of four items fail, both sources
// stay and the exit code is 3. The second row mixes a lost output with refusals and still ends
// with 3; the third has only a refusal and ends with 1. The last names one folder, which gives six
// items.
std::vector<MixedRun> MixedRuns() {
    const auto a = Plain("a.txt", "alpha"), b = Plain("b.txt", "bravo"),
               c = Plain("c.txt", "charlie");
    return {
        {"encrypting with --delete, two outputs lost, the first one large",
         Direction::Encrypt,
         true,
         {Plain("big.txt", kBig), a, b, c},
         {"big.txt", "a.txt", "b.txt", "c.txt"},
         {"big.txt.zyr", "b.txt.zyr"},
         3,
         2,
         2,
         {Plain("big.txt", kBig), Zyr("a.txt.zyr", "alpha"), b, Zyr("c.txt.zyr", "charlie")},
         {"big.txt", "b.txt"}},
        {"decrypting with --delete: a lost output, wrong pass phrases and a damaged container",
         Direction::Decrypt,
         true,
         {Zyr("big.zyr", kBig), Zyr("w.zyr", "whiskey", kWrong),
          Plain("x.zyr", "twenty-three bytes long"), Zyr("c.txt.zyr", "charlie"),
          Zyr("v.zyr", "victor", kWrong)},
         {"big.zyr", "w.zyr", "x.zyr", "c.txt.zyr", "v.zyr"},
         {"big"},
         3,
         1,
         4,
         {Zyr("big.zyr", kBig), Zyr("w.zyr", "whiskey", kWrong),
          Plain("x.zyr", "twenty-three bytes long"), c, Zyr("v.zyr", "victor", kWrong)},
         {"big.zyr", "w.zyr", "x.zyr", "v.zyr"}},
        {"decrypting without --delete: refusals by the engine only",
         Direction::Decrypt,
         false,
         {Zyr("big.zyr", kBig), Zyr("w.zyr", "whiskey", kWrong), Zyr("c.txt.zyr", "charlie")},
         {"big.zyr", "w.zyr", "c.txt.zyr"},
         {},
         1,
         2,
         1,
         {Zyr("big.zyr", kBig), Plain("big", kBig), Zyr("w.zyr", "whiskey", kWrong),
          Zyr("c.txt.zyr", "charlie"), c},
         {"w.zyr"}},
        {"encrypting a folder with --delete, all good",
         Direction::Encrypt,
         true,
         {Plain("d/big", kBig), Plain("d/1", "one"), Plain("d/2", "two"), Plain("d/e/3", "three"),
          Plain("d/e/4", "four"), Plain("d/e/5", "five")},
         {"d"},
         {},
         0,
         6,
         0,
         {Zyr("d/big.zyr", kBig), Zyr("d/1.zyr", "one"), Zyr("d/2.zyr", "two"),
          Zyr("d/e/3.zyr", "three"), Zyr("d/e/4.zyr", "four"), Zyr("d/e/5.zyr", "five")},
         {}},
    };
}

// What one run leaves to compare, with the serial run and the one at once each filling their own.
struct RunOutput {
    RunResult result;
    std::string reports;
    std::string files; // what differs from the expected files, empty when none
};

// Runs the plan in-process with the given number of jobs, then compares the folder with the files
// the row expects.
RunOutput RunMixed(const fs::path& work, const MixedRun& run, unsigned jobs) {
    // The run before has removed sources and left outputs here. Both ways must start from the same
    // files, and at the same path, so that their reports can be compared as text.
    fs::remove_all(work);
    CreateFiles(work, run.before);
    PlanRequest request;
    request.direction = run.direction;
    for (const auto& input : run.inputs) {
        request.paths.push_back(work / input);
    }
    const auto plan = MakePlan(request);
    // ADD_FAILURE marks the test as failed without leaving it, so an empty output goes back to the
    // caller.
    if (!plan || !plan->refusals.empty()) {
        ADD_FAILURE() << "the run's items must pass the checks";
        return {};
    }
    RunSettings settings;
    settings.direction = run.direction;
    settings.deleteSources = run.deleteSources;
    settings.jobs = jobs;
    RunSeams seams;
    // The hook reads the row's set and removes only the item's own output, so items at work
    // together share no state that changes here.
    seams.afterOutputWritten = [&](const Item& item) {
        if (run.lostOutputs.contains(item.output.filename().string())) {
            fs::remove(item.output);
        }
    };
    RunOutput output;
    // The lambda appends to output.reports, so output is declared before the display and outlives
    // it.
    ProgressDisplay display(false, [&](std::string_view text) { output.reports += text; });
    output.result = RunItems(plan->items, PassPhraseOf(kPassPhrase), settings, display, seams);
    output.files = CompareFiles(work, run.after);
    return output;
}

TEST(RunAtOnce, EndsAsTheRunOneByOneDoes) {
    ScratchFolder scratch;
    const auto work = scratch / "w";
    for (const auto& run : MixedRuns()) {
        SCOPED_TRACE(run.what);
        const RunOutput serial = RunMixed(work, run, 1);
        const RunOutput atOnce = RunMixed(work, run, 4);
        // Each way is held against the table too, since comparing them only with each other would
        // miss a mistake both make.
        for (const auto* output : {&serial, &atOnce}) {
            EXPECT_EQ(output->result.exitCode, run.exitCode);
            EXPECT_EQ(output->result.done, run.done);
            EXPECT_EQ(output->result.failed, run.failed);
            EXPECT_EQ(output->files, "") << output->reports;
        }
        // The table has no byte count or report text, so for these the serial run is the measure.
        EXPECT_EQ(atOnce.result.bytes, serial.result.bytes);
        EXPECT_EQ(atOnce.reports, serial.reports);
        // Each failure is one line, in the items' order.
        std::size_t from = 0;
        // The search goes on behind the name just found, so names in the wrong order fail: in the
        // first row "b.txt: " must come after "big.txt: ".
        for (const auto& name : run.reported) {
            const auto at = atOnce.reports.find(name + ": ", from);
            ASSERT_NE(at, std::string::npos) << name << " after offset " << from << " in\n"
                                             << atOnce.reports;
            from = at + name.size();
        }
        // As many line ends as expected failures means that no other line, such as one for a good
        // item, got into the reports.
        EXPECT_EQ(std::count(atOnce.reports.begin(), atOnce.reports.end(), '\n'),
                  static_cast<std::ptrdiff_t>(run.reported.size()))
            << atOnce.reports;
    }
}

// Threads the system refuses are done without: the run ends as the one by one does.
TEST(RunAtOnce, EndsAsTheRunOneByOneDoesWhenTheSystemRefusesThreads) {
    ScratchFolder scratch;
    const auto work = scratch / "w";
    // The first row has four items, one for each job asked for, and covers both lost outputs and
    // destroyed sources.
    const auto run = MixedRuns().front();
    const RunOutput serial = RunMixed(work, run, 1);
    for (const unsigned starts : {0u, 1u, 2u}) {
        SCOPED_TRACE(starts);
        LimitThreadStarts(starts);
        const RunOutput atOnce = RunMixed(work, run, 4);
        // The limit outlasts the run, so it is reset before the checks and cannot reach the next
        // round or later tests.
        LimitThreadStarts(std::nullopt);
        EXPECT_EQ(atOnce.result.exitCode, run.exitCode);
        EXPECT_EQ(atOnce.result.done, run.done);
        EXPECT_EQ(atOnce.result.failed, run.failed);
        EXPECT_EQ(atOnce.files, "") << atOnce.reports;
        EXPECT_EQ(atOnce.reports, serial.reports);
    }
}

// The run's count never exceeds the items nor the temporaries the interrupt handler can reach.
TEST(RunAtOnce, JobCounts) {
    // Eight jobs for three items give 3, no items still give 1, and 200 jobs for 500 items stop at
    // 64.
    const struct {
        unsigned requested;
        std::size_t items;
        unsigned jobs;
    } table[] = {
        {1, 100, 1}, {8, 3, 3}, {8, 1, 1}, {8, 0, 1}, {200, 500, 64}, {5, 5, 5},
    };
    for (const auto& row : table) {
        EXPECT_EQ(JobsFor(row.requested, row.items), row.jobs)
            << row.requested << " asked, " << row.items << " items";
    }
    // A request of 0 leaves the number to JobsFor, so only its bounds are checked: at least one,
    // and no more than the items.
    EXPECT_GE(JobsFor(0, 100), 1u);
    EXPECT_LE(JobsFor(0, 2), 2u);
}

TEST(RunAtOnce, TheRunsLineCountsBytesOfAllFilesAndTheFilesAtWork) {
    // At 0 seconds there is no rate to show, so speed and time left are missing. In the second row
    // 50 MB in one second leaves 50 MB, hence 0:01. In the third more bytes are done than the
    // total, and the percentage stops at 100.
    const struct {
        std::uint64_t done, total;
        std::size_t filesDone, files, inFlight;
        double seconds;
        const char* line;
    } table[] = {
        {0, 100'000'000, 0, 4, 4, 0.0, "  0%  0.0 / 100.0 MB  0 of 4 files done, 4 at work"},
        {50'000'000, 100'000'000, 2, 4, 2, 1.0,
         " 50%  50.0 / 100.0 MB  50.0 MB/s  0:01 left  2 of 4 files done, 2 at work"},
        {7'000, 3'000, 9, 9, 0, 0.0, "100%  0.0 / 0.0 MB  9 of 9 files done, 0 at work"},
    };
    for (const auto& row : table) {
        // The whole line is compared, so the padding that keeps the percentage at a fixed width
        // counts as well.
        EXPECT_EQ(
            OverallLine(row.done, row.total, row.filesDone, row.files, row.inFlight, row.seconds),
            row.line);
    }
}

} // namespace
