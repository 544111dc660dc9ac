// Outputs that cannot be written: a read-only destination folder (drive S:, a read-only tmpfs that
// with-fault-disks.sh mounts with "seed.txt" in it), a read-only file under the output's name and
// one held open by another process. Each run fails, its source stays whole, the file in the way
// is unchanged and no temporary is left.
#include "FaultCase.h"

#include "HeldFile.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

const fs::path kReadOnlyDisk = L"S:\\";

std::string SeedText() {
    std::string text;
    for (int i = 0; i < 4096; ++i) {
        text += "read-only source\n";
    }
    return text;
}

void ExpectFailedWriting(const RunOutcome& outcome, Tool tool) {
    EXPECT_FALSE(outcome.succeeded);
    if (tool == Tool::Zyrcli) {
        EXPECT_EQ(outcome.exitCode, 3) << outcome.report;
    } else {
        EXPECT_EQ(outcome.failureKind, ErrorKind::Io) << outcome.report;
    }
}

class ReadOnlyFolder : public FaultCase {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kReadOnlyDisk / "seed.txt"))
            << "drive S: (the read-only disk) is missing: these cases run through "
               "tests/faults/with-fault-disks.sh, which mounts it";
        ASSERT_TRUE(Holds(kReadOnlyDisk / "seed.txt", SeedText()));
    }
};

TEST_P(ReadOnlyFolder, SourceInAReadOnlyFolderStaysAndNothingIsWritten) {
    const auto outcome = RunWith(GetParam(), {Way::Encrypt, {kReadOnlyDisk / "seed.txt"}});

    ExpectFailedWriting(outcome, GetParam());
    EXPECT_TRUE(Holds(kReadOnlyDisk / "seed.txt", SeedText()));
    EXPECT_EQ(FilesIn(kReadOnlyDisk), std::vector<std::string>{"seed.txt"});
}

ZYR_FAULT_TOOLS(ReadOnlyFolder);

// Only zyrcli names an output elsewhere; the engine writes beside the source.
TEST(ReadOnlyFolderOutput, NamedOutputInAReadOnlyFolderKeepsTheSource) {
    ASSERT_TRUE(fs::exists(kReadOnlyDisk / "seed.txt"))
        << "drive S: (the read-only disk) is missing";
    const auto folder = FreshFolder(fs::temp_directory_path() / "zyr-faults" / "named-output");
    const std::string plain = Pattern(300000, 11);
    WriteBytes(folder / "doc.bin", plain);

    RunRequest request{Way::Encrypt, {folder / "doc.bin"}};
    request.output = kReadOnlyDisk / "doc.bin.zyr";
    const auto outcome = RunWith(Tool::Zyrcli, request);

    ExpectFailedWriting(outcome, Tool::Zyrcli);
    EXPECT_TRUE(Holds(folder / "doc.bin", plain));
    EXPECT_EQ(FilesIn(kReadOnlyDisk), std::vector<std::string>{"seed.txt"});
}

// The way an output is in the way: read-only, or held open by another process.
enum class Obstacle { ReadOnly, HeldOpen };

struct OutputCase {
    Way way;
    Obstacle obstacle;
};

class OutputInTheWay : public FaultCase {};

TEST_P(OutputInTheWay, FailsAndLeavesTheSourceAndTheFileInTheWay) {
    const OutputCase cases[] = {{Way::Encrypt, Obstacle::ReadOnly},
                                {Way::Decrypt, Obstacle::ReadOnly},
                                {Way::Encrypt, Obstacle::HeldOpen},
                                {Way::Decrypt, Obstacle::HeldOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way == Way::Encrypt ? "encrypt, " : "decrypt, ") +
                     (c.obstacle == Obstacle::ReadOnly ? "read-only output" : "held output"));
        const auto folder = Folder();
        const std::string plain = Pattern(200000, 12);
        const fs::path source = folder / (c.way == Way::Encrypt ? "doc.bin" : "doc.bin.zyr");
        const fs::path output = folder / (c.way == Way::Encrypt ? "doc.bin.zyr" : "doc.bin");
        const std::string sourceBytes = c.way == Way::Encrypt ? plain : ContainerOf(plain);
        const std::string inTheWay = "the file that stands in the way";
        WriteBytes(source, sourceBytes);
        WriteBytes(output, inTheWay);

        RunRequest request{c.way, {source}};
        request.force = true; // the engine replaces outputs as zyrcli does when told to
        RunOutcome outcome;
        if (c.obstacle == Obstacle::ReadOnly) {
            ASSERT_TRUE(::SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));
            outcome = RunWith(GetParam(), request);
            EXPECT_NE(::GetFileAttributesW(output.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
            ::SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
        } else {
            HeldFile held(output, HeldFile::Access::Write);
            outcome = RunWith(GetParam(), request);
        }

        ExpectFailedWriting(outcome, GetParam());
        EXPECT_TRUE(Holds(source, sourceBytes));
        EXPECT_TRUE(Holds(output, inTheWay));
        EXPECT_TRUE(NoTemporaries(folder));
    }
}

ZYR_FAULT_TOOLS(OutputInTheWay);

} // namespace
