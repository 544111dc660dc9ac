// The file queries, DestroyFile and FileInUse on real files, with a second process holding files.
#include "HeldFile.h"
#include "TestFolder.h"

#include "core/common/LongPath_win.h"
#include "tests/core/FileTree.h"

#include "parts/services/modAllgemein.h"
#include "parts/services/modDestroyFile.h"
#include "parts/services/modFileInUse.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// The file as it is now: what a run hands to DestroyFile once the file is processed.
FileIdentity Identity(const fs::path& file) {
    return IdentityOf(file).value_or(FileIdentity{});
}

TEST(FileQueries, SizeExistenceAndFolderOfEachKindOfPath) {
    const fs::path folder = FreshFolder(L"FileQueries");
    const fs::path empty = MakeFile(folder / L"empty.txt", "");
    const fs::path five = MakeFile(folder / L"five.bin", "12345");
    const fs::path sub = folder / L"my.dir";
    fs::create_directories(sub);
    struct Case {
        std::wstring path;
        std::int32_t length;
        bool exists;
        bool isFolder;
    };
    const Case cases[] = {
        {empty.wstring(), 0, true, false},
        {five.wstring(), 5, true, false},
        {sub.wstring(), 0, true, true},
        {sub.wstring() + L"\\", 0, true, true},
        {(folder / L"missing.txt").wstring(), -1, false, false},
        {L"", -1, false, false},
        {L"C:\\", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        EXPECT_EQ(FileLength(c.path), c.length);
        EXPECT_EQ(FileExists(c.path), c.exists);
        EXPECT_EQ(FolderExists(c.path), c.isFolder);
    }
}

// A read-only original that is still the file processed goes; another read-only file put under its
// name keeps its flag, as a refusal changes nothing.
TEST(DestroyFile, RemovesAReadOnlyFileOnlyWhileItIsTheOneProcessed) {
    const fs::path folder = FreshFolder(L"DestroyReadOnly");
    const fs::path file = MakeFile(folder / L"locked.txt", "content");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const FileIdentity processed = Identity(file);
    const fs::path newer = MakeFile(folder / L"newer.txt", "a newer file");
    ASSERT_TRUE(::SetFileAttributesW(newer.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::MoveFileExW(file.c_str(), (folder / L"kept.txt").c_str(), 0));
    ASSERT_TRUE(::MoveFileExW(newer.c_str(), file.c_str(), 0));

    EXPECT_EQ(DestroyFile(file.wstring(), processed), -1);
    EXPECT_EQ(ReadAll(file), "a newer file");
    EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);

    const fs::path kept = folder / L"kept.txt";
    EXPECT_NE(DestroyFile(kept.wstring(), processed), -1);
    EXPECT_FALSE(fs::exists(kept));
}

TEST(DestroyFile, RemovesALargeFileAndRefusesOneHeldElsewhere) {
    const fs::path folder = FreshFolder(L"DestroyFile");
    const fs::path large = MakeFile(folder / L"large.bin", std::string(10 * 1024 * 1024, 'x'));
    EXPECT_NE(DestroyFile(large.wstring(), Identity(large)), -1);
    EXPECT_FALSE(fs::exists(large));

    for (const HeldFile::Access access : {HeldFile::Access::Read, HeldFile::Access::Write}) {
        const fs::path held = MakeFile(folder / L"held.txt", "keep me");
        {
            const HeldFile holder(held, access);
            EXPECT_EQ(DestroyFile(held.wstring(), Identity(held)), -1);
        }
        EXPECT_EQ(ReadAll(held), "keep me");
    }
    EXPECT_EQ(DestroyFile((folder / L"missing.txt").wstring(), FileIdentity{}), -1);
}

// What is under the name by the time of destruction may no longer be what the run processed: such a
// file stays as it is.
TEST(DestroyFile, RefusesAFileThatIsNoLongerTheOneProcessed) {
    const fs::path folder = FreshFolder(L"DestroyChanged");
    struct Change {
        const char* what;
        void (*apply)(const fs::path& file);
    };
    const Change changes[] = {
        {"appended to", [](const fs::path& file) { MakeFile(file, ReadAll(file) + "more"); }},
        {"replaced by rename",
         [](const fs::path& file) {
             const fs::path newer = MakeFile(file.wstring() + L".new", "a newer file");
             ASSERT_TRUE(::MoveFileExW(newer.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const fs::path file = MakeFile(folder / L"processed.txt", "processed data");
        const FileIdentity processed = Identity(file);
        change.apply(file);
        const std::string changed = ReadAll(file);
        ASSERT_NE(changed, "processed data");
        EXPECT_EQ(DestroyFile(file.wstring(), processed), -1);
        EXPECT_EQ(ReadAll(file), changed);
        fs::remove(file);
    }
}

// Cutting a file to zero would empty every name it has: a file with another name only loses this
// one.
TEST(DestroyFile, LeavesTheDataOfAHardLinkedFileToItsOtherName) {
    const fs::path folder = FreshFolder(L"DestroyLinked");
    const fs::path file = MakeFile(folder / L"file.txt", "shared data");
    const fs::path other = folder / L"other.txt";
    ASSERT_TRUE(::CreateHardLinkW(other.c_str(), file.c_str(), nullptr));
    EXPECT_EQ(Identity(file).links, 2u);
    EXPECT_NE(DestroyFile(file.wstring(), Identity(file)), -1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(other), "shared data");
}

TEST(FileInUse, OnlyAFileHeldByAnotherProcessIsInUse) {
    const fs::path folder = FreshFolder(L"FileInUse");
    const fs::path file = MakeFile(folder / L"file.txt", "content");
    EXPECT_FALSE(FileInUse(file.wstring()));
    {
        const HeldFile reader(file, HeldFile::Access::Read);
        EXPECT_TRUE(FileInUse(file.wstring()));
    }
    {
        const HeldFile writer(file, HeldFile::Access::Write);
        EXPECT_TRUE(FileInUse(file.wstring()));
    }
    EXPECT_FALSE(FileInUse(file.wstring()));
    EXPECT_FALSE(FileInUse((folder / L"missing.txt").wstring()));
    EXPECT_FALSE(FileInUse(folder.wstring()));
    EXPECT_EQ(ReadAll(file), "content");
}

// Each query and removal works on a file whose path is beyond 260 characters, and on one whose
// name is exactly that long, as it does on any other.
TEST(FileQueries, PathsBeyondTheShortLimitAreQueriedHeldAndDestroyed) {
    const fs::path folder = FreshFolder(L"LongPaths");
    const fs::path deep = folder / fs::path(DeepName(300)).make_preferred();
    const fs::path file = MakeFile(deep / L"file.txt", "content");
    const std::size_t base = folder.native().size() + 1;
    const fs::path edge = MakeFile(folder / std::wstring(259 - base, L'e'), "edge");
    ASSERT_EQ(ReadAll(file), "content") << "the test's own files reach that deep";
    ASSERT_EQ(edge.native().size(), 259u);
    for (const fs::path& path : {file, edge}) {
        SCOPED_TRACE(testing::PrintToString(path.native().size()));
        EXPECT_EQ(FileLength(path.wstring()), static_cast<std::int32_t>(ReadAll(path).size()));
        EXPECT_TRUE(FileExists(path.wstring()));
        EXPECT_FALSE(FolderExists(path.wstring()));
        EXPECT_FALSE(FileInUse(path.wstring()));
        {
            const HeldFile reader(path, HeldFile::Access::Read);
            EXPECT_TRUE(FileInUse(path.wstring()));
            EXPECT_EQ(DestroyFile(path.wstring(), Identity(path)), -1);
        }
        ASSERT_TRUE(
            ::SetFileAttributesW((L"\\\\?\\" + path.native()).c_str(), FILE_ATTRIBUTE_READONLY));
        EXPECT_NE(DestroyFile(path.wstring(), Identity(path)), -1) << "read-only";
        EXPECT_EQ(FileLength(path.wstring()), -1) << "destroyed";
    }
    EXPECT_TRUE(FolderExists(deep.wstring()));
    EXPECT_EQ(FileLength(deep.wstring()), 0);
    EXPECT_TRUE(FilesBelow(folder).empty());
}

// The long form takes every character as it stands, so a path is made full first: relative to the
// current folder, with "." and ".." resolved and "/" made "\".
TEST(LongPath, PathsAreMadeFullBeforeTheyTakeTheLongForm) {
    const fs::path folder = FreshFolder(L"LongPathForms");
    const fs::path sub = folder / L"sub";
    fs::create_directories(sub);
    const fs::path before = fs::current_path();
    fs::current_path(sub);
    const std::wstring drive = sub.native().substr(0, 2);
    const std::wstring extended = L"\\\\?\\";
    const struct {
        std::wstring path;
        std::wstring expected;
    } cases[] = {
        {L"doc.txt", extended + (sub / L"doc.txt").native()},
        {L".\\doc.txt", extended + (sub / L"doc.txt").native()},
        {L"..\\doc.txt", extended + (folder / L"doc.txt").native()},
        {L"a/b/../doc.txt", extended + (sub / L"a" / L"doc.txt").native()},
        {L".", extended + sub.native()},
        {drive + L"\\x\\.\\y\\..\\doc.txt", extended + drive + L"\\x\\doc.txt"},
        {drive + L"\\", extended + drive + L"\\"},
        {L"\\\\server\\share\\a\\..\\doc.txt", extended + L"UNC\\server\\share\\doc.txt"},
        {extended + drive + L"\\kept\\..\\as is", extended + drive + L"\\kept\\..\\as is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        EXPECT_EQ(LongPath(c.path), c.expected);
    }
    fs::current_path(before);
}

} // namespace
