// Destroying a processed source on real files, natively and under Wine: only the file that was
// processed goes, a read-only one as well, a file with other names only loses this one, a link is
// never followed, and a refusal leaves every file as it was, its read-only flag included.
#include "core/files/DestroyFile.h"
#include "FileTree.h"
#include "TestFiles.h"

#ifdef _WIN32
#include "HeldFile.h"
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kProcessed = PatternBytes(70000, 3);
const std::vector<std::uint8_t> kOther = PatternBytes(5000, 4);

// The identity a run hands over once it has processed the file and found it unchanged.
FileIdentity IdentityNow(const fs::path& file) {
    const auto identity = IdentityOf(file);
    EXPECT_TRUE(identity.has_value()) << file;
    return identity.value_or(FileIdentity{});
}

constexpr fs::perms kWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// On Windows the read-only attribute, on Linux no write bit.
void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, kWrite, fs::perm_options::remove);
}

bool IsReadOnly(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_write) == fs::perms::none;
}

fs::path MakeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    WriteWholeFile(file, bytes);
    return file;
}

// What a case hands to DestroyFile, and what must hold once it has returned and `keep` (a process
// holding the file, a link to remove afterwards) has been let go.
struct Scene {
    fs::path name;
    FileIdentity processed;
    std::function<void()> afterwards;
    std::shared_ptr<void> keep;
};

using SceneMaker = std::function<Scene(const fs::path& folder)>;

Scene Gone(const fs::path& name) {
    return Scene{name, IdentityNow(name), [name] { EXPECT_FALSE(fs::exists(name)); }, {}};
}

// The processed file changed or replaced by `change` after its identity was taken: whatever is
// under the name then stays exactly as it is, its read-only flag included.
SceneMaker Stale(std::function<void(const fs::path&)> change) {
    return [change](const fs::path& folder) {
        const fs::path name = MakeFile(folder / "a.bin", kProcessed);
        const FileIdentity processed = IdentityNow(name);
        change(name);
        const auto bytes = ReadWholeFile(name);
        const bool readOnly = IsReadOnly(name);
        return Scene{name,
                     processed,
                     [name, bytes, readOnly] {
                         EXPECT_EQ(ReadWholeFile(name), bytes);
                         EXPECT_EQ(IsReadOnly(name), readOnly);
                     },
                     {}};
    };
}

// `name` made a symbolic link to `target`: the link is refused, the file it leads to untouched and
// the link still in place. The link goes afterwards, the way links are removed.
SceneMaker Linked(std::string target, std::string name) {
    return [target, name](const fs::path& folder) {
        const fs::path file = MakeFile(folder / target, kProcessed);
        const fs::path link = folder / name;
        fs::create_directories(link.parent_path());
        EXPECT_TRUE(MakeSymbolicLink(file, link)) << "the system made no symbolic link";
        EXPECT_EQ(ReadWholeFile(link), kProcessed) << "the link leads to the file";
        return Scene{link,
                     IdentityNow(link),
                     [file, link] {
                         EXPECT_EQ(ReadWholeFile(file), kProcessed);
                         EXPECT_EQ(ReadWholeFile(link), kProcessed);
                         EXPECT_TRUE(RemoveSymbolicLink(link));
                         EXPECT_EQ(ReadWholeFile(file), kProcessed);
                     },
                     {}};
    };
}

#ifdef _WIN32
// Another process holds the file open without sharing its deletion: the system refuses the
// destruction, and nothing of the file changes.
SceneMaker HeldElsewhere(HeldFile::Access access, bool readOnly) {
    return [access, readOnly](const fs::path& folder) {
        const fs::path name = MakeFile(folder / "held.bin", kProcessed);
        if (readOnly) {
            MakeReadOnly(name);
        }
        const FileIdentity processed = IdentityNow(name);
        return Scene{name, processed,
                     [name, readOnly] {
                         EXPECT_EQ(ReadWholeFile(name), kProcessed);
                         EXPECT_EQ(IsReadOnly(name), readOnly);
                     },
                     std::make_shared<HeldFile>(name, access)};
    };
}
#endif

struct Case {
    const char* what;
    SceneMaker make;
    const char* refusedAt; // the step whose error refuses; null when the file goes
};

TEST(DestroyFile, EachCaseDestroysOnlyTheFileProcessed) {
    const Case cases[] = {
        {"a file with one name goes",
         [](const fs::path& folder) { return Gone(MakeFile(folder / "a.bin", kProcessed)); },
         nullptr},
        {"a read-only file whose identity is current goes",
         [](const fs::path& folder) {
             const fs::path name = MakeFile(folder / "a.bin", kProcessed);
             MakeReadOnly(name);
             return Gone(name);
         },
         nullptr},
        {"a file with a second name only loses this one",
         [](const fs::path& folder) {
             const fs::path name = MakeFile(folder / "a.bin", kProcessed);
             const fs::path other = folder / "other.bin";
             EXPECT_TRUE(LinkFile(name, other));
             Scene scene = Gone(name);
             scene.afterwards = [name, other] {
                 EXPECT_FALSE(fs::exists(name));
                 EXPECT_EQ(ReadWholeFile(other), kProcessed) << "the data stays for the other name";
             };
             return scene;
         },
         nullptr},
        {"a file appended to after it was processed stays", Stale([](const fs::path& file) {
             std::ofstream out(file, std::ios::binary | std::ios::app);
             out << "more";
         }),
         kDestroyCheck},
        {"a file rewritten in place at the same length stays", Stale([](const fs::path& file) {
             std::vector<std::uint8_t> bytes = ReadWholeFile(file);
             bytes[0] ^= 0xFF;
             WriteWholeFile(file, bytes);
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
         }),
         kDestroyCheck},
        {"another read-only file renamed under the name stays, and stays read-only",
         Stale([](const fs::path& file) {
             const fs::path newer = MakeFile(file.string() + ".new", kOther);
             MakeReadOnly(newer);
             fs::rename(newer, file);
             EXPECT_TRUE(IsReadOnly(file));
         }),
         kDestroyCheck},
        {"a symbolic link to a file in another folder is refused",
         Linked("elsewhere/target.bin", "here/a.bin"), kDestroyLink},
        {"a symbolic link to a file of its own name in another folder is refused",
         Linked("elsewhere/a.bin", "here/a.bin"), kDestroyLink},
        {"a name that leads to no file is refused",
         [](const fs::path& folder) {
             const fs::path name = folder / "missing.bin";
             return Scene{name, FileIdentity{}, [name] { EXPECT_FALSE(fs::exists(name)); }, {}};
         },
         kDestroyOpen},
#ifdef _WIN32
        {"a file another process reads without sharing its deletion stays",
         HeldElsewhere(HeldFile::Access::Read, false), kDestroyOpen},
        {"a file another process writes without sharing its deletion stays",
         HeldElsewhere(HeldFile::Access::Write, false), kDestroyOpen},
        {"a read-only file held elsewhere stays read-only",
         HeldElsewhere(HeldFile::Access::Read, true), kDestroyOpen},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder;
        Scene scene = c.make(folder.Path());
        const auto destroyed = DestroyFile(scene.name, scene.processed);
        scene.keep.reset();
        if (c.refusedAt == nullptr) {
            EXPECT_TRUE(destroyed.has_value())
                << (destroyed ? ""
                              : destroyed.error().source + " " +
                                    std::to_string(destroyed.error().number));
        } else {
            ASSERT_FALSE(destroyed.has_value());
            EXPECT_EQ(destroyed.error().source, c.refusedAt);
            EXPECT_EQ(destroyed.error().kind, c.refusedAt == std::string(kDestroyCheck)
                                                  ? ErrorKind::SourceChanged
                                                  : ErrorKind::Io);
            EXPECT_EQ(destroyed.error().path, scene.name);
        }
        scene.afterwards();
    }
}

} // namespace
