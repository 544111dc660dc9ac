// The run in-process, with a seam between writing an output and verifying it: an output that does
// not read back as written must keep its source.
#include "CliFiles.h"
#include "TestFiles.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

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
        std::vector<FileSpec> before;
        std::vector<std::string> args;
        std::string appearing;
        int exitCode;
        std::vector<FileSpec> after;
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
