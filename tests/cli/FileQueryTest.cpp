// The checks' file queries on real files, short and beyond 260 characters. Wine opens deep paths
// without the long form too, so under Wine the deep cases show that each query reaches such files
// and answers as on short ones; the Windows cases with "\\?\" names and short 8.3 names show what
// the standard library there gets wrong.
#include "cli/FileQuery.h"

#include "FileTree.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path Named(const fs::path& folder, const std::string& relative) {
    return folder / fs::path(relative).make_preferred();
}

// A scratch folder with a short and a deep branch, each holding a file, an empty file and a folder.
class QueryBench {
  public:
    QueryBench() : m_deep(DeepName(300)) {
        for (const fs::path& base : {Short(), Deep()}) {
            fs::create_directories(base / "sub");
            WriteWholeFile(base / "a.txt", {'a', 'l', 'p', 'h', 'a'});
            WriteWholeFile(base / "empty", {});
        }
    }

    fs::path Short() const { return m_scratch.Path() / "short"; }
    fs::path Deep() const { return Named(m_scratch.Path() / "tree", m_deep); }
    const fs::path& Root() const { return m_scratch.Path(); }

  private:
    ScratchFolder m_scratch;
    std::string m_deep;
};

struct KindCase {
    const char* name;
    FileKind kind;
    std::uint64_t size;
};

TEST(FileQuery, FactsOfFilesFoldersAndAbsentNames) {
    const QueryBench bench;
    const KindCase cases[] = {
        {"a.txt", FileKind::RegularFile, 5},
        {"empty", FileKind::RegularFile, 0},
        {"sub", FileKind::Folder, 0},
        {"sub/", FileKind::Folder, 0}, // as a shell completes a folder's name
        {"gone", FileKind::None, 0},
        {"gone/a.txt", FileKind::None, 0},   // in a folder that does not exist
        {"a.txt/inside", FileKind::None, 0}, // below a file
    };
    for (const fs::path& base : {bench.Short(), bench.Deep()}) {
        for (const auto& c : cases) {
            const auto path = Named(base, c.name);
            SCOPED_TRACE(path.string());
            const auto found = FactsOf(path);
            ASSERT_TRUE(found.has_value()) << found.error().message();
            EXPECT_EQ(found->kind, c.kind);
            EXPECT_EQ(found->size, c.size);
            EXPECT_EQ(NameTaken(path), c.kind != FileKind::None);
        }
    }
}

TEST(FileQuery, DevicesAreNeitherFilesNorFolders) {
#ifdef _WIN32
    const fs::path device = L"NUL";
#else
    const fs::path device = "/dev/null";
#endif
    const auto found = FactsOf(device);
    ASSERT_TRUE(found.has_value()) << found.error().message();
    EXPECT_EQ(found->kind, FileKind::Other);
    EXPECT_TRUE(NameTaken(device));
}

TEST(FileQuery, SameFileUnderEveryNameOfIt) {
    const QueryBench bench;
    for (const fs::path& base : {bench.Short(), bench.Deep()}) {
        SCOPED_TRACE(base.string());
        ASSERT_TRUE(LinkFile(base / "a.txt", base / "sub" / "link.txt"));
        const auto file = FactsOf(base / "a.txt").value();
        EXPECT_TRUE(SameFile(file, FactsOf(base / "sub" / ".." / "a.txt").value()));
        EXPECT_TRUE(SameFile(file, FactsOf(base / "sub" / "link.txt").value()));
        EXPECT_FALSE(SameFile(file, FactsOf(base / "empty").value()));
        EXPECT_FALSE(SameFile(file, FactsOf(base / "sub").value()));
        // Nothing is the same as nothing: two absent names are not one file.
        const auto gone = FactsOf(base / "gone").value();
        EXPECT_FALSE(SameFile(gone, gone));
    }
}

// Puts the working folder back however the test ends.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& folder) : m_before(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    fs::path m_before;
};

TEST(FileQuery, ComparableNamesMeetWhereThePathsLead) {
    const QueryBench bench;
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a.txt", "./a.txt", true},
        {"a.txt", "sub/../a.txt", true},
        {"sub/x.zyr", "./sub/./x.zyr", true},       // neither exists yet
        {"gone/x.zyr", "gone/../gone/x.zyr", true}, // nor does its folder
        {"a.txt", "empty", false},
        {"sub/x", "x", false},
    };
    for (const fs::path& base : {bench.Short(), bench.Deep()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(base.string() + ": " + c.a + " and " + c.b);
            EXPECT_EQ(ComparableName(Named(base, c.a)) == ComparableName(Named(base, c.b)), c.same);
        }
    }
    // A relative name is taken against the working folder, as the file calls take it.
    const WorkingFolder inShort(bench.Short());
    EXPECT_EQ(ComparableName("a.txt"), ComparableName(bench.Short() / "a.txt"));
    EXPECT_EQ(ComparableName(fs::path("sub/new.zyr").make_preferred()),
              ComparableName(bench.Short() / "sub" / "new.zyr"));
    EXPECT_NE(ComparableName("a.txt"), ComparableName(bench.Deep() / "a.txt"));
}

// The names of a run share their folders' parts: asked one after another of one object, which keeps
// each folder's part, they are what ComparableName makes of each on its own.
TEST(FileQuery, ComparableNamesOfARunAreThoseOfEachName) {
    const QueryBench bench;
    ComparableNames names;
    const char* const cases[] = {"a.txt",      "A.TXT",     "./a.txt",     "sub/../a.txt", "empty",
                                 "sub",        "sub/",      "sub/x.zyr",   "SUB/x.zyr",    "gone",
                                 "gone/x.zyr", "a.txt.zyr", "sub/../sub/x"};
    for (int round = 0; round < 2; ++round) {
        for (const fs::path& base : {bench.Short(), bench.Deep()}) {
            for (const char* name : cases) {
                const fs::path path = Named(base, name);
                SCOPED_TRACE(path.string());
                EXPECT_EQ(names.Of(path, NameTaken(path)), ComparableName(path));
            }
        }
    }
}

#ifndef _WIN32
TEST(FileQuery, ALinkIsTakenNameAndLeadsWhereItPoints) {
    const QueryBench bench;
    const fs::path base = bench.Deep();
    fs::create_symlink(base / "a.txt", base / "to-file");
    fs::create_symlink(base / "sub", base / "to-folder");
    fs::create_symlink(base / "gone", base / "to-nothing");
    EXPECT_EQ(FactsOf(base / "to-file").value().kind, FileKind::RegularFile);
    EXPECT_TRUE(SameFile(FactsOf(base / "to-file").value(), FactsOf(base / "a.txt").value()));
    EXPECT_EQ(FactsOf(base / "to-folder").value().kind, FileKind::Folder);
    EXPECT_EQ(FactsOf(base / "to-nothing").value().kind, FileKind::None);
    EXPECT_TRUE(NameTaken(base / "to-nothing"));
    EXPECT_EQ(ComparableName(base / "to-folder" / "x"), ComparableName(base / "sub" / "x"));
}
#else
std::wstring LongForm(const fs::path& path) {
    return L"\\\\?\\" + fs::path(path).make_preferred().native();
}

// The standard library here reads "\\?\C:\..." as a relative path; the queries take it as the file
// calls do, at any depth.
TEST(FileQuery, LongFormNamesAreTheFilesTheyName) {
    const QueryBench bench;
    for (const fs::path& base : {bench.Short(), bench.Deep()}) {
        SCOPED_TRACE(base.string());
        const auto file = FactsOf(LongForm(base / "a.txt"));
        ASSERT_TRUE(file.has_value()) << file.error().message();
        EXPECT_EQ(file->kind, FileKind::RegularFile);
        EXPECT_EQ(file->size, 5u);
        EXPECT_TRUE(SameFile(*file, FactsOf(base / "a.txt").value()));
        EXPECT_EQ(FactsOf(LongForm(base / "sub")).value().kind, FileKind::Folder);
        EXPECT_EQ(FactsOf(LongForm(base / "gone")).value().kind, FileKind::None);
        EXPECT_TRUE(NameTaken(LongForm(base / "a.txt")));
        EXPECT_FALSE(NameTaken(LongForm(base / "gone")));
        EXPECT_EQ(ComparableName(LongForm(base / "a.txt")), ComparableName(base / "a.txt"));
        EXPECT_EQ(ComparableName(LongForm(base / "sub" / "x.zyr")),
                  ComparableName(base / "sub" / "x.zyr"));
    }
}

// Names on Windows ignore letter case, and a folder may be named by its short 8.3 name.
TEST(FileQuery, ComparableNamesIgnoreCaseAndShortNames) {
    const QueryBench bench;
    const fs::path folder = bench.Root() / "a folder with a long name";
    fs::create_directories(folder);
    WriteWholeFile(folder / "a.txt", {'a'});
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD length = ::GetShortPathNameW(folder.c_str(), shortName.data(), MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    shortName.resize(length);
    ASSERT_NE(fs::path(shortName).filename(), folder.filename()) << "no short name was made";
    EXPECT_EQ(ComparableName(fs::path(shortName) / "a.txt"), ComparableName(folder / "a.txt"));
    EXPECT_EQ(ComparableName(fs::path(shortName) / "new.zyr"), ComparableName(folder / "new.zyr"));
    EXPECT_EQ(ComparableName(folder / "A.TXT"), ComparableName(folder / "a.txt"));
    EXPECT_EQ(ComparableName(bench.Deep() / "SUB" / "New.Zyr"),
              ComparableName(bench.Deep() / "sub" / "new.zyr"));
    EXPECT_NE(ComparableName(folder / "a.txt"), ComparableName(folder / "b.txt"));

    // A file's own short name, and a folder's, spelled in full for the names of a run too.
    WriteWholeFile(folder / "a file with a long name.txt", {'b'});
    std::wstring shortFile(MAX_PATH, L'\0');
    const DWORD fileLength = ::GetShortPathNameW((folder / "a file with a long name.txt").c_str(),
                                                 shortFile.data(), MAX_PATH);
    ASSERT_GT(fileLength, 0u);
    ASSERT_LT(fileLength, static_cast<DWORD>(MAX_PATH));
    shortFile.resize(fileLength);
    ComparableNames names;
    EXPECT_EQ(names.Of(fs::path(shortFile), true),
              ComparableName(folder / "a file with a long name.txt"));
    EXPECT_EQ(names.Of(fs::path(shortName) / "a.txt", true), ComparableName(folder / "a.txt"));
    EXPECT_EQ(names.Of(folder / "A.TXT", true), ComparableName(folder / "a.txt"));
}
#endif

} // namespace
