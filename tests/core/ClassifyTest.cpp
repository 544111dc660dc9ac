// The classification of one item against a small fake disk: refusals, queues, and where each source
// walks a folder.
#include "core/rules/Classify.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry {
    bool folder = false;
    std::int64_t length = 0;
    bool inUse = false;
};

// Paths compare exactly: the rule builds the paths it asks about by plain text operations.
class FakeDisk final : public ItemFiles {
  public:
    FakeDisk() {
        File(L"C:\\d\\empty.txt", 0);
        File(L"C:\\d\\held.txt", 5).inUse = true;
        File(L"C:\\d\\plain.txt", 5);
        File(L"C:\\d\\box.zyr", 40);
        File(L"C:\\d\\doc.txt", 5);
        File(L"C:\\d\\doc.txt.zyr", 40);
        File(L"C:\\d\\report.txt", 5);
        File(L"C:\\d\\report", 5);
        File(L"C:\\d\\notes.txt", 5);
        Folder(L"C:\\d\\notes");
        File(L"C:\\my.dir\\file", 5);
        File(L"C:\\my", 5);
        File(L"C:\\d\\zero.zyr", 0);
        Folder(L"C:\\d\\folder");
        Folder(L"C:\\d\\archive.zyr");
        Folder(L"C:\\d\\tree");
        File(L"C:\\d\\tree.zyr", 40);
        Folder(L"C:\\d\\data.v2");
        File(L"C:\\d\\data", 5);
        // No real folder is ever in use; this one is, to show where each source walks.
        Folder(L"C:\\d\\busy").inUse = true;
    }

    std::int64_t FileLength(std::wstring_view path) override {
        const Entry* entry = Find(path);
        return entry == nullptr ? -1 : entry->length;
    }
    bool FileExists(std::wstring_view path) override { return Find(path) != nullptr; }
    bool FolderExists(std::wstring_view path) override {
        const Entry* entry = Find(path);
        return entry != nullptr && entry->folder;
    }
    bool FileInUse(std::wstring_view path) override {
        const Entry* entry = Find(path);
        return entry != nullptr && entry->inUse;
    }
    void QueueFolder(std::wstring_view folder) override {
        walked.emplace_back(folder);
        if (duringWalk) {
            duringWalk();
        }
    }

    std::vector<std::wstring> walked;
    std::function<void()> duringWalk;

  private:
    Entry& File(const wchar_t* path, std::int64_t length) {
        Entry& entry = m_entries[path];
        entry.length = length;
        return entry;
    }
    Entry& Folder(const wchar_t* path) {
        Entry& entry = m_entries[path];
        entry.folder = true;
        return entry;
    }
    const Entry* Find(std::wstring_view path) const {
        const auto found = m_entries.find(std::wstring(path));
        return found == m_entries.end() ? nullptr : &found->second;
    }

    std::map<std::wstring, Entry> m_entries;
};

const char* SourceName(ItemSource source) {
    switch (source) {
    case ItemSource::CommandLine:
        return "command line";
    case ItemSource::DropZone:
        return "drop zone";
    case ItemSource::FolderWalk:
        return "folder walk";
    case ItemSource::Favourite:
        return "favourite";
    }
    return "?";
}

constexpr auto kCommandLine = ItemSource::CommandLine;
constexpr auto kDropZone = ItemSource::DropZone;
constexpr auto kFolderWalk = ItemSource::FolderWalk;
constexpr auto kFavourite = ItemSource::Favourite;
constexpr ItemSource kEverySource[] = {kCommandLine, kDropZone, kFolderWalk, kFavourite};

struct Expected {
    std::optional<RefusalReason> refusal;
    const wchar_t* refusedPath = L"";
    ItemQueue queue = ItemQueue::None;
};

void ExpectVerdict(const ItemVerdict& verdict, const Expected& expected) {
    ASSERT_EQ(verdict.refusal.has_value(), expected.refusal.has_value());
    if (expected.refusal) {
        EXPECT_EQ(verdict.refusal->reason, *expected.refusal);
        EXPECT_EQ(verdict.refusal->path, expected.refusedPath);
        EXPECT_EQ(verdict.queue, ItemQueue::None);
    } else {
        EXPECT_EQ(verdict.queue, expected.queue);
    }
}

Expected Refused(RefusalReason reason, const wchar_t* path) {
    return {reason, path};
}
Expected Queued(ItemQueue queue) {
    return {std::nullopt, L"", queue};
}

constexpr auto kEmpty = RefusalReason::EmptyFile;
constexpr auto kInUse = RefusalReason::FileInUse;
constexpr auto kExists = RefusalReason::OutputExists;
const Expected kDec = Queued(ItemQueue::Decryption);
const Expected kEnc = Queued(ItemQueue::Encryption);
const Expected kNothing = Queued(ItemQueue::None);

} // namespace

// Files are classified alike wherever they come from: the sources differ only around folders.
TEST(Classify, FilesAreRefusedOrQueuedAlikeFromEverySource) {
    const struct {
        const wchar_t* item;
        const wchar_t* deleteOption;
        Expected expected;
    } cases[] = {
        {L"C:\\d\\empty.txt", L"0", Refused(kEmpty, L"C:\\d\\empty.txt")},
        {L"C:\\d\\empty.txt", L"1", Refused(kEmpty, L"C:\\d\\empty.txt")},
        // The emptiness test comes first: an empty container is refused, not queued.
        {L"C:\\d\\zero.zyr", L"0", Refused(kEmpty, L"C:\\d\\zero.zyr")},
        // The in-use test matters only when the original is to be destroyed.
        {L"C:\\d\\held.txt", L"1", Refused(kInUse, L"C:\\d\\held.txt")},
        {L"C:\\d\\held.txt", L"0", kEnc},
        {L"C:\\d\\plain.txt", L"0", kEnc},
        {L"C:\\d\\box.zyr", L"0", kDec},
        // Both outputs are looked for, whatever the item's extension, while originals are kept.
        {L"C:\\d\\doc.txt", L"0", Refused(kExists, L"C:\\d\\doc.txt.zyr")},
        {L"C:\\d\\doc.txt.zyr", L"0", Refused(kExists, L"C:\\d\\doc.txt")},
        {L"C:\\d\\report.txt", L"0", Refused(kExists, L"C:\\d\\report")},
        // With the delete option "1" the run replaces an existing output.
        {L"C:\\d\\doc.txt", L"1", kEnc},
        {L"C:\\d\\doc.txt.zyr", L"1", kDec},
        {L"C:\\d\\report.txt", L"1", kEnc},
        // Any other option text enables neither the in-use nor the existing-output tests.
        {L"C:\\d\\held.txt", L"2", kEnc},
        {L"C:\\d\\doc.txt", L"2", kEnc},
        // A folder of the same name as the decrypted output is no conflict.
        {L"C:\\d\\notes.txt", L"0", kEnc},
        // The "." is looked for in the whole path, so a dot in a folder name counts.
        {L"C:\\my.dir\\file", L"0", Refused(kExists, L"C:\\my")},
        // A path that does not exist passes every test; the run reports it.
        {L"C:\\d\\gone.txt", L"0", kEnc},
        {L"C:\\d\\gone.txt", L"1", kEnc},
    };
    for (const ItemSource source : kEverySource) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << SourceName(source) << ", " << c.item
                                            << ", delete option " << c.deleteOption);
            FakeDisk disk;
            ExpectVerdict(Classify(c.item, FlagFromText(c.deleteOption), source, disk), c.expected);
            EXPECT_TRUE(disk.walked.empty());
        }
    }
}

TEST(Classify, FoldersAreWalkedWhereTheirSourceWalksThem) {
    const struct {
        ItemSource source;
        const wchar_t* item;
        const wchar_t* deleteOption;
        Expected expected;
        bool walked;
        bool folder;
    } cases[] = {
        // A folder is walked and never queued for encryption itself.
        {kCommandLine, L"C:\\d\\folder", L"0", kNothing, true, true},
        {kDropZone, L"C:\\d\\folder", L"0", kNothing, true, true},
        // A folder named like a container is walked and queued for decryption as well.
        {kCommandLine, L"C:\\d\\archive.zyr", L"0", kDec, true, true},
        {kDropZone, L"C:\\d\\archive.zyr", L"0", kDec, true, true},
        // "tree.zyr" beside the folder "tree" is no conflict: a folder is not encrypted.
        {kCommandLine, L"C:\\d\\tree", L"0", kNothing, true, true},
        {kDropZone, L"C:\\d\\tree", L"0", kNothing, true, true},
        // The existing-output tests follow the walk in both: the folder's files are walked first.
        {kCommandLine, L"C:\\d\\data.v2", L"0", Refused(kExists, L"C:\\d\\data"), true, false},
        {kDropZone, L"C:\\d\\data.v2", L"0", Refused(kExists, L"C:\\d\\data"), true, false},
        // The command line tests the item for use before it walks it; a drop walks a folder
        // before any test.
        {kCommandLine, L"C:\\d\\busy", L"1", Refused(kInUse, L"C:\\d\\busy"), false, false},
        {kDropZone, L"C:\\d\\busy", L"1", Refused(kInUse, L"C:\\d\\busy"), true, false},
        // A file of a walk's listing is never walked and goes to encryption without being asked
        // again whether it is a folder (here one stands under its name by now).
        {kFolderWalk, L"C:\\d\\folder", L"0", kEnc, false, false},
        {kFolderWalk, L"C:\\d\\archive.zyr", L"0", kDec, false, false},
        // A favourites run's item is tested like a dropped one, but a folder is not walked: the
        // run queues the favourite itself.
        {kFavourite, L"C:\\d\\folder", L"0", kNothing, false, true},
        {kFavourite, L"C:\\d\\archive.zyr", L"0", kDec, false, true},
        {kFavourite, L"C:\\d\\busy", L"1", Refused(kInUse, L"C:\\d\\busy"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SourceName(c.source) << ", " << c.item);
        FakeDisk disk;
        const ItemVerdict verdict = Classify(c.item, FlagFromText(c.deleteOption), c.source, disk);
        ExpectVerdict(verdict, c.expected);
        EXPECT_EQ(verdict.folder, c.folder);
        const std::vector<std::wstring> walked =
            c.walked ? std::vector<std::wstring>{c.item} : std::vector<std::wstring>{};
        EXPECT_EQ(disk.walked, walked);
    }
}

// The walk lets events run, and the settings window may change the delete option meanwhile: the
// tests that follow the walk see the option as it is then.
TEST(Classify, TestsAfterTheWalkReadTheDeleteOptionAsItIsThen) {
    for (const ItemSource source : {kCommandLine, ItemSource::DropZone}) {
        SCOPED_TRACE(SourceName(source));
        FakeDisk disk;
        StoredFlag deleteOption = StoredFlag::On;
        disk.duringWalk = [&deleteOption] { deleteOption = StoredFlag::Off; };
        const ItemVerdict verdict = Classify(L"C:\\d\\data.v2", deleteOption, source, disk);
        ASSERT_TRUE(verdict.refusal.has_value());
        EXPECT_EQ(verdict.refusal->reason, RefusalReason::OutputExists);
        EXPECT_EQ(verdict.refusal->path, L"C:\\d\\data");
    }
}
