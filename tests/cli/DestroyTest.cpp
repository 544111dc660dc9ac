// Destroying a source on real files: only the file that was processed goes, and a file with other
// names keeps its data under them.
#include "cli/Destroy.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kData = PatternBytes(70000, 3);

FileIdentity IdentityNow(const fs::path& file) {
    const auto identity = IdentityOf(file);
    EXPECT_TRUE(identity.has_value()) << file;
    return identity.value_or(FileIdentity{});
}

TEST(DestroyFile, RemovesTheFileItWasGiven) {
    const ScratchFolder folder;
    const fs::path file = folder / "a.bin";
    WriteWholeFile(file, kData);
    EXPECT_TRUE(DestroyFile(file, IdentityNow(file)).has_value());
    EXPECT_FALSE(fs::exists(file));
}

#ifdef _WIN32
// On Windows a read-only file resists cutting and deleting; zyrcli clears the attribute first, as
// the program does.
TEST(DestroyFile, RemovesAReadOnlyFile) {
    const ScratchFolder folder;
    const fs::path file = folder / "a.bin";
    WriteWholeFile(file, kData);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(DestroyFile(file, IdentityNow(file)).has_value());
    EXPECT_FALSE(fs::exists(file));
}
#endif

// Between the check of a run and the destruction another program may still get at the file: what
// is under the name then is not what was processed, and stays as it is.
TEST(DestroyFile, RefusesAFileThatIsNoLongerTheOneProcessed) {
    struct Change {
        const char* what;
        std::function<void(const fs::path&)> apply;
    };
    const Change changes[] = {
        {"appended to",
         [](const fs::path& file) {
             std::ofstream out(file, std::ios::binary | std::ios::app);
             out << "more";
         }},
        {"rewritten in place at the same length",
         [](const fs::path& file) {
             std::vector<std::uint8_t> bytes = ReadWholeFile(file);
             bytes[0] ^= 0xFF;
             WriteWholeFile(file, bytes);
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
         }},
        {"replaced by rename",
         [](const fs::path& file) {
             const fs::path newer = file.string() + ".new";
             WriteWholeFile(newer, kData);
             fs::rename(newer, file);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const ScratchFolder folder;
        const fs::path file = folder / "a.bin";
        WriteWholeFile(file, kData);
        const FileIdentity processed = IdentityNow(file);
        change.apply(file);
        const auto changed = ReadWholeFile(file);
        ASSERT_FALSE(changed.empty());

        const auto destroyed = DestroyFile(file, processed);
        ASSERT_FALSE(destroyed.has_value());
        EXPECT_EQ(destroyed.error(), kSourceNotAsProcessed);
        EXPECT_EQ(ReadWholeFile(file), changed) << "the file under the name is untouched";
    }
}

// Cutting a file to zero would empty every name it has: a file with another name only loses this
// one.
TEST(DestroyFile, LeavesTheDataOfAHardLinkedFileToItsOtherName) {
    const ScratchFolder folder;
    const fs::path file = folder / "a.bin";
    const fs::path other = folder / "other.bin";
    WriteWholeFile(file, kData);
    fs::create_hard_link(file, other);
    EXPECT_TRUE(DestroyFile(file, IdentityNow(file)).has_value());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadWholeFile(other), kData);
}

} // namespace
