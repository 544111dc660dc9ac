// The run in-process, with a seam between writing an output and verifying it: an output that does
// not read back as written must keep its source.
#include "CliFiles.h"
#include "TestFiles.h"
#include "cli/Cli.h"
#include "core/crypto/Container.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A long enough plain text that a flipped byte in the middle lands inside the data, not the tail.
const std::string kText(5000, 'q');

struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
};

std::vector<Damage> Damages() {
    return {
        {"a byte flipped in the middle",
         [](const fs::path& file) {
             auto bytes = ReadWholeFile(file);
             bytes[bytes.size() / 2] ^= 0x01;
             WriteWholeFile(file, bytes);
         }},
        {"cut short by one block",
         [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 16); }},
        {"gone", [](const fs::path& file) { fs::remove(file); }},
    };
}

class Run : public ::testing::Test {
  protected:
    int Cli(std::vector<std::string> args, const RunSeams& seams) {
        const auto file = m_folder / "pp";
        WriteWholeFile(file, {kPassPhrase.begin(), kPassPhrase.end()});
        args.push_back("--passphrase-file");
        args.push_back(file.string());
        args.push_back("-q");
        std::vector<fs::path> paths;
        for (const auto& arg : args) {
            paths.emplace_back(std::u8string(arg.begin(), arg.end()));
        }
        return CliMain(paths, seams);
    }
    fs::path Work() {
        fs::create_directories(m_folder / "w");
        return m_folder / "w";
    }

    ScratchFolder m_folder;
};

TEST_F(Run, EncryptedOutputThatDoesNotReadBackKeepsTheSource) {
    for (const auto& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        const auto work = Work();
        fs::remove_all(work);
        CreateFiles(Work(), {Plain("a.txt", kText), Plain("b.txt", "bravo")});
        RunSeams seams;
        seams.afterOutputWritten = [&](const Item& item) {
            if (item.source.filename() == "a.txt") {
                damage.apply(item.output);
            }
        };
        EXPECT_EQ(Cli({"encrypt", "--delete", (work / "a.txt").string(), (work / "b.txt").string()},
                      seams),
                  kExitIo);
        // b.txt was verified and destroyed; a.txt stays, whatever is left of its container.
        fs::remove(work / "a.txt.zyr");
        EXPECT_EQ(CompareFiles(work, {Plain("a.txt", kText), Zyr("b.txt.zyr", "bravo")}), "");
    }
}

TEST_F(Run, DecryptedOutputThatDoesNotReadBackKeepsTheContainer) {
    for (const auto& damage : Damages()) {
        if (std::string(damage.what) == "cut short by one block") {
            continue; // a plain file has no blocks; the flipped byte and the missing file cover it
        }
        SCOPED_TRACE(damage.what);
        const auto work = Work();
        fs::remove_all(work);
        CreateFiles(Work(), {Zyr("a.txt.zyr", kText)});
        RunSeams seams;
        seams.afterOutputWritten = [&](const Item& item) { damage.apply(item.output); };
        EXPECT_EQ(Cli({"decrypt", "--delete", (work / "a.txt.zyr").string()}, seams), kExitIo);
        fs::remove(work / "a.txt");
        EXPECT_EQ(CompareFiles(work, {Zyr("a.txt.zyr", kText)}), "");
    }
}

// Verification must compare with what was read, not with what the output holds now: the same
// seam doing nothing leaves a clean run that destroys the sources.
TEST_F(Run, VerifiedOutputsDestroyTheirSources) {
    const auto work = Work();
    CreateFiles(work, {Plain("a.txt", kText), Plain("d/b.txt", "bravo")});
    std::vector<fs::path> seen;
    RunSeams seams;
    seams.afterOutputWritten = [&](const Item& item) { seen.push_back(item.output); };
    EXPECT_EQ(Cli({"encrypt", "--delete", (work / "a.txt").string(), (work / "d").string()}, seams),
              kExitDone);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(CompareFiles(work, {Zyr("a.txt.zyr", kText), Zyr("d/b.txt.zyr", "bravo")}), "");
    EXPECT_EQ(
        Cli({"decrypt", "--delete", (work / "a.txt.zyr").string(), (work / "d").string()}, seams),
        kExitDone);
    EXPECT_EQ(CompareFiles(work, {Plain("a.txt", kText), Plain("d/b.txt", "bravo")}), "");
}

// A source written to or put in its place after it was read holds data its output lacks: it is kept
// and the run ends as an I/O failure. The source is held from its reading to its destruction, and
// Windows keeps writers and replacements out of a held file, so there neither change can happen
// and the source goes as processed.
TEST_F(Run, ASourceChangedAfterItWasReadIsKept) {
#ifdef _WIN32
    constexpr bool kChangesGetIn = false;
#else
    constexpr bool kChangesGetIn = true;
#endif
    struct Change {
        const char* what;
        Direction direction;
        std::function<bool(const fs::path& source)> apply; // whether the platform let it happen
    };
    const auto append = [](const fs::path& source) {
        std::ofstream out(source, std::ios::binary | std::ios::app);
        out << "more";
        out.close();
        return !out.fail();
    };
    const auto replace = [this](const fs::path& source) {
        const fs::path newer = source.string() + ".new";
        CreateFiles(Work(), {Zyr("newer.zyr", "newer data")});
        fs::rename(Work() / "newer.zyr", newer);
        std::error_code failed;
        fs::rename(newer, source, failed);
        if (failed) {
            fs::remove(newer);
        }
        return !failed;
    };
    const Change changes[] = {
        {"encrypt, appended to", Direction::Encrypt, append},
        {"encrypt, replaced by rename", Direction::Encrypt, replace},
        {"decrypt, appended to", Direction::Decrypt, append},
        {"decrypt, replaced by rename", Direction::Decrypt, replace},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const auto work = Work();
        fs::remove_all(work);
        const bool encrypt = change.direction == Direction::Encrypt;
        CreateFiles(Work(), {encrypt ? Plain("a.txt", kText) : Zyr("a.txt.zyr", kText),
                             encrypt ? Plain("b.txt", "bravo") : Zyr("b.txt.zyr", "bravo")});
        const fs::path changed = work / (encrypt ? "a.txt" : "a.txt.zyr");
        std::vector<std::uint8_t> after;
        RunSeams seams;
        seams.afterOutputWritten = [&](const Item& item) {
            if (item.source == changed) {
                EXPECT_EQ(change.apply(item.source), kChangesGetIn);
                after = ReadWholeFile(item.source);
            }
        };
        const fs::path b = work / (encrypt ? "b.txt" : "b.txt.zyr");
        EXPECT_EQ(
            Cli({encrypt ? "encrypt" : "decrypt", "--delete", changed.string(), b.string()}, seams),
            kChangesGetIn ? kExitIo : kExitDone);
        // b went as processed; a's output holds what was read.
        const std::vector<TreeFile> outputs =
            encrypt ? std::vector<TreeFile>{Zyr("a.txt.zyr", kText), Zyr("b.txt.zyr", "bravo")}
                    : std::vector<TreeFile>{Plain("a.txt", kText), Plain("b.txt", "bravo")};
        if (kChangesGetIn) {
            EXPECT_EQ(ReadWholeFile(changed), after) << "the changed source is kept as it is now";
            fs::remove(changed);
        } else {
            EXPECT_FALSE(fs::exists(changed));
        }
        EXPECT_EQ(CompareFiles(work, outputs), "");
    }
}

// Destroying acts on the file, not only on the name: a source with a second name is unlinked, and
// the other name keeps the whole data.
TEST_F(Run, AHardLinkedSourceLeavesItsDataToTheOtherName) {
    const auto work = Work();
    CreateFiles(work, {Plain("a.txt", kText)});
    fs::create_hard_link(work / "a.txt", work / "other.txt");
    EXPECT_EQ(Cli({"encrypt", "--delete", (work / "a.txt").string()}, {}), kExitDone);
    EXPECT_EQ(CompareFiles(work, {Zyr("a.txt.zyr", kText), Plain("other.txt", kText)}), "");
}

// A second name of the source is the source itself: writing the output there would cut the only
// data before it was read, so the item is refused whichever way it runs.
TEST_F(Run, AnOutputNamingAHardLinkOfTheSourceIsRefused) {
    const struct {
        const char* verb;
        TreeFile source;
    } cases[] = {{"encrypt", Plain("a.txt", kText)}, {"decrypt", Zyr("a.txt", kText)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        const auto work = Work();
        fs::remove_all(work);
        CreateFiles(Work(), {c.source});
        fs::create_hard_link(work / "a.txt", work / "link.txt");
        EXPECT_EQ(Cli({c.verb, "--force", "--delete", (work / "a.txt").string(), "-o",
                       (work / "link.txt").string()},
                      {}),
                  kExitFailed);
        auto link = c.source;
        link.name = "link.txt";
        EXPECT_EQ(CompareFiles(work, {c.source, link}), "");
    }
}

// Failures of different kinds in one run: the highest exit code wins, whichever item comes first.
TEST_F(Run, TheHighestExitCodeWinsAcrossItems) {
    for (const bool ioFirst : {true, false}) {
        SCOPED_TRACE(ioFirst ? "the I/O error first" : "the wrong pass phrase first");
        const auto work = Work();
        fs::remove_all(work);
        const auto damaged = Zyr(ioFirst ? "a.txt.zyr" : "b.txt.zyr", kText);
        const auto wrong = Zyr(ioFirst ? "b.txt.zyr" : "a.txt.zyr", "bravo", "not the right one");
        CreateFiles(Work(), {damaged, wrong});
        RunSeams seams;
        seams.afterOutputWritten = [](const Item& item) { fs::remove(item.output); };
        EXPECT_EQ(Cli({"decrypt", "--delete", (work / "a.txt.zyr").string(),
                       (work / "b.txt.zyr").string()},
                      seams),
                  kExitIo);
        EXPECT_EQ(CompareFiles(work, {damaged, wrong}), "");
    }
}

// A source that grows past what a container holds between the checks and its turn: the item fails
// as a refusal does (exit 1), nothing is written beside it and, with --delete, it stays. (The file
// is sparse, so its 2 GB cost no disk.)
TEST_F(Run, ASourceFoundTooLargeAtRunTimeWritesNothing) {
    const auto work = Work();
    const auto source = work / "grows.bin";
    CreateFiles(work, {Plain("grows.bin", kText)});
    const auto tooLarge = container::kMaxPlainLength + 1;
    RunSeams seams;
    seams.afterChecks = [&](const Plan&) { fs::resize_file(source, tooLarge); };

    EXPECT_EQ(Cli({"encrypt", "--delete", source.string()}, seams), kExitFailed);

    EXPECT_EQ(fs::file_size(source), tooLarge);
    EXPECT_EQ(ListFiles(work), std::vector<std::string>{"grows.bin"});
}

// A file the folder walk listed that changes between the checks and its turn: the run acts on what
// is there when it opens the file, never on what the listing showed. Gone, or a folder in its
// place, the item fails and what stands there stays; another file put in its place is what is
// encrypted, and only its verified output lets it go. The other item goes on either way.
TEST_F(Run, AListedSourceChangedAfterTheChecksIsTakenAsItIsThen) {
    const std::string larger(kText.size() * 3, 'n');
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
        int exitCode;
        std::vector<TreeFile> after;
    } cases[] = {
        {"removed",
         [](const fs::path& source) { fs::remove(source); },
         kExitIo,
         {Zyr("dir/b.txt.zyr", "bravo")}},
        {"replaced by a folder",
         [](const fs::path& source) {
             fs::remove(source);
             CreateFiles(source.parent_path(), {Plain("a.txt/inside", "kept")});
         },
         kExitIo,
         {Plain("dir/a.txt/inside", "kept"), Zyr("dir/b.txt.zyr", "bravo")}},
        {"replaced by a larger file",
         [&](const fs::path& source) {
             fs::remove(source);
             CreateFiles(source.parent_path(), {Plain("a.txt", larger)});
         },
         kExitDone,
         {Zyr("dir/a.txt.zyr", larger), Zyr("dir/b.txt.zyr", "bravo")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const auto work = Work();
        fs::remove_all(work);
        CreateFiles(Work(), {Plain("dir/a.txt", kText), Plain("dir/b.txt", "bravo")});
        RunSeams seams;
        seams.afterChecks = [&](const Plan& plan) {
            ASSERT_EQ(plan.items.size(), 2u);
            EXPECT_EQ(plan.items[0].size, kText.size()) << "the size the listing showed";
            row.change(plan.items[0].source);
        };
        EXPECT_EQ(Cli({"encrypt", "--delete", (work / "dir").string()}, seams), row.exitCode);
        EXPECT_EQ(CompareFiles(work, row.after), "");
    }
}

// Without --delete nothing is read back, and a later damage is not the run's business.
TEST_F(Run, WithoutDeleteTheSourceStaysAndNothingIsVerified) {
    const auto work = Work();
    CreateFiles(work, {Plain("a.txt", kText)});
    RunSeams seams;
    seams.afterOutputWritten = [](const Item& item) { fs::remove(item.output); };
    EXPECT_EQ(Cli({"encrypt", (work / "a.txt").string()}, seams), kExitDone);
    EXPECT_EQ(CompareFiles(work, {Plain("a.txt", kText)}), "");
}

// An output that appears between the checks and the end of its item: without --force the file
// that appeared is kept, that item fails as a refusal does, no temporary is left, and the other
// items go on; with --force it is replaced.
TEST_F(Run, OutputThatAppearsAfterTheChecksIsReplacedOnlyWithForce) {
    const struct {
        const char* what;
        std::vector<TreeFile> before;
        std::vector<std::string> args;
        std::string appearing;
        int exitCode;
        std::vector<TreeFile> after;
    } cases[] = {
        {"encrypting",
         {Plain("a.txt", kText), Plain("b.txt", "bravo")},
         {"encrypt", "a.txt", "b.txt"},
         "a.txt.zyr",
         kExitFailed,
         {Plain("a.txt", kText), Plain("b.txt", "bravo"), Plain("a.txt.zyr", "appeared"),
          Zyr("b.txt.zyr", "bravo")}},
        {"decrypting",
         {Zyr("a.txt.zyr", kText)},
         {"decrypt", "a.txt.zyr"},
         "a.txt",
         kExitFailed,
         {Zyr("a.txt.zyr", kText), Plain("a.txt", "appeared")}},
        {"decrypting with --delete keeps the source",
         {Zyr("a.txt.zyr", kText)},
         {"decrypt", "--delete", "a.txt.zyr"},
         "a.txt",
         kExitFailed,
         {Zyr("a.txt.zyr", kText), Plain("a.txt", "appeared")}},
        {"encrypting with --force",
         {Plain("a.txt", kText)},
         {"encrypt", "--force", "a.txt"},
         "a.txt.zyr",
         kExitDone,
         {Plain("a.txt", kText), Zyr("a.txt.zyr", kText)}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const auto work = Work();
        fs::remove_all(work);
        CreateFiles(Work(), row.before);
        std::vector<std::string> args = {row.args.front()}; // the verb, then options and names
        for (auto arg = row.args.begin() + 1; arg != row.args.end(); ++arg) {
            args.push_back(arg->starts_with("-") ? *arg : (work / *arg).string());
        }
        RunSeams seams;
        seams.afterChecks = [&](const Plan&) {
            CreateFiles(work, {Plain(row.appearing, "appeared")});
        };
        EXPECT_EQ(Cli(args, seams), row.exitCode);
        EXPECT_EQ(CompareFiles(work, row.after), "") << "no temporary may be left";
    }
}

} // namespace
