// A disk that fills while an output is written: drive R: is a small tmpfs (4 MiB, given to the
// prefix by with-fault-disks.sh). The run fails with a message, the source stays whole, nothing
// stands under the output's name and no temporary is left to fill the disk for good.
#include "FaultCase.h"

#include "core/common/FavouritesFile.h"
#include "core/files/FavouritesSave.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLarge = 5 << 19; // 2.5 MiB: its output cannot fit beside it on 4 MiB

const fs::path kSmallDisk = L"R:\\";
const fs::path kCases = L"R:\\cases";

void EmptySmallDisk() {
    ASSERT_TRUE(fs::is_directory(kSmallDisk))
        << "drive R: (the small disk) is missing: these cases run through "
           "tests/faults/with-fault-disks.sh, which mounts it";
    // Each case starts on an empty disk: what an earlier case kept must not fill it. (The cases
    // work in a folder: the C++ library cannot list an empty drive's root, which has no "."
    // entry.)
    fs::remove_all(kCases);
    const auto space = fs::space(kSmallDisk);
    ASSERT_LT(space.capacity, 2 * kLarge) << "drive R: is too large to fill";
}

class DiskFull : public FaultCase {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(EmptySmallDisk()); }
};

TEST_P(DiskFull, EncryptionKeepsTheSourceAndLeavesNoOutput) {
    const auto folder = Folder(kCases);
    const auto source = folder / "large.bin";
    const std::string plain = Pattern(kLarge, 1);
    WriteBytes(source, plain);

    const auto outcome = RunWith(GetParam(), {Way::Encrypt, {source}});

    EXPECT_FALSE(outcome.succeeded);
    if (GetParam() == Tool::Zyrcli) {
        EXPECT_EQ(outcome.exitCode, 3) << outcome.report;
        EXPECT_NE(outcome.report.find("large.bin"), std::string::npos) << outcome.report;
    } else {
        EXPECT_EQ(outcome.failureKind, ErrorKind::Io) << outcome.report;
    }
    EXPECT_TRUE(Holds(source, plain));
    EXPECT_FALSE(fs::exists(folder / "large.bin.zyr"));
    EXPECT_TRUE(NoTemporaries(folder));
}

TEST_P(DiskFull, DecryptionKeepsTheContainerAndLeavesNoPlainData) {
    const auto folder = Folder(kCases);
    const auto source = folder / "large.bin.zyr";
    const std::string plain = Pattern(kLarge, 2);
    const std::string container = ContainerOf(plain);
    WriteBytes(source, container);

    const auto outcome = RunWith(GetParam(), {Way::Decrypt, {source}});

    EXPECT_FALSE(outcome.succeeded);
    if (GetParam() == Tool::Zyrcli) {
        EXPECT_EQ(outcome.exitCode, 3) << outcome.report;
    } else {
        EXPECT_EQ(outcome.failureKind, ErrorKind::Io) << outcome.report;
    }
    EXPECT_TRUE(Holds(source, container));
    EXPECT_FALSE(fs::exists(folder / "large.bin"));
    EXPECT_TRUE(NoTemporaries(folder));
}

// The disk fills at the second of three files: the first is done and gone as it should be, the
// second and third keep their sources (zyrcli goes on after a failure, the engine stops there: the
// third, when it was already at work beside the second, is completed and kept).
TEST_P(DiskFull, OnlyTheFilesThatFitAreDone) {
    const auto folder = Folder(kCases);
    const std::string small = Pattern(256 << 10, 3), large = Pattern(kLarge, 4),
                      last = Pattern(1000, 5);
    WriteBytes(folder / "a.bin", small);
    WriteBytes(folder / "b.bin", large);
    WriteBytes(folder / "c.bin", last);

    const auto outcome =
        RunWith(GetParam(), {Way::Encrypt, {folder / "a.bin", folder / "b.bin", folder / "c.bin"}});

    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(fs::exists(folder / "a.bin"));
    EXPECT_TRUE(Restores(folder / "a.bin.zyr", small));
    EXPECT_TRUE(Holds(folder / "b.bin", large));
    EXPECT_FALSE(fs::exists(folder / "b.bin.zyr"));
    if (GetParam() == Tool::Zyrcli) {
        EXPECT_FALSE(fs::exists(folder / "c.bin"));
        EXPECT_TRUE(Restores(folder / "c.bin.zyr", last));
    } else {
        EXPECT_TRUE(Holds(folder / "c.bin", last));
        if (fs::exists(folder / "c.bin.zyr")) {
            EXPECT_TRUE(Restores(folder / "c.bin.zyr", last));
        }
    }
    EXPECT_TRUE(NoTemporaries(folder));
}

ZYR_FAULT_TOOLS(DiskFull);

std::vector<std::wstring> FavouriteEntries(int count) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(L"C:\\Users\\someone\\Documents\\a folder with a long name\\report " +
                          std::to_wstring(1000 + i) + L".doc");
    }
    return entries;
}

// The favourites file on a disk that fills while it is saved: the list saved before stays whole,
// byte for byte, and no temporary is left to keep the disk full.
TEST(DiskFullFavourites, ASaveThatDoesNotFitKeepsTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(EmptySmallDisk());
    const auto folder = FreshFolder(kCases / "favourites");
    const auto file = folder / "ZYR-Fav";
    ASSERT_TRUE(SaveFavouritesFile(file, FavouriteEntries(100)));
    const auto before = ReadBytes(file);
    ASSERT_TRUE(before);
    // What is left of the disk takes half of the longer list.
    const auto free = fs::space(kSmallDisk).available;
    ASSERT_GT(free, before->size());
    WriteBytes(folder / "filler.bin", Pattern(static_cast<std::size_t>(free - before->size()), 6));
    ASSERT_LT(fs::space(kSmallDisk).available, 2 * before->size());

    const auto saved = SaveFavouritesFile(file, FavouriteEntries(200));

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ReadFavouritesFile(file), FavouriteEntries(100));
    EXPECT_TRUE(NoTemporaries(folder));
}

} // namespace
