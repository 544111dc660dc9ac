// The argument text as the shell extension and the association pass it: split into drive-letter
// items, each classified against a made-up file system. Every item keeps the splitter's form, the
// split survives quotes and a join of its own items, and every verdict is one the rule allows.
#include "Target.h"

#include "core/common/CommandLine.h"
#include "core/common/PathText.h"
#include "core/common/Windows1252.h"
#include "core/rules/Classify.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A file system decided by a hash of each path and the input's seed bytes: the same path always
// gets the same answers, and the answers agree with each other (a folder exists and has length 0).
class MadeUpFiles : public ItemFiles {
  public:
    explicit MadeUpFiles(std::uint64_t seed) : m_seed(seed) {}

    std::int64_t FileLength(std::wstring_view path) override {
        switch (KindOf(path)) {
        case Kind::Missing:
            return -1;
        case Kind::Folder:
        case Kind::EmptyFile:
            return 0;
        case Kind::File:
            return 1 + static_cast<std::int64_t>(Hash(path) % 1000);
        }
        return -1;
    }
    bool FileExists(std::wstring_view path) override { return KindOf(path) != Kind::Missing; }
    bool FolderExists(std::wstring_view path) override { return KindOf(path) == Kind::Folder; }
    bool FileInUse(std::wstring_view path) override {
        return KindOf(path) != Kind::Missing && KindOf(path) != Kind::Folder &&
               (Hash(path) >> 8) % 3 == 0;
    }
    void QueueFolder(std::wstring_view folder) override { queued.emplace_back(folder); }

    std::vector<std::wstring> queued;

  private:
    enum class Kind { Missing, Folder, EmptyFile, File };

    std::uint64_t Hash(std::wstring_view path) const {
        std::uint64_t hash = m_seed;
        for (const wchar_t c : path) {
            hash = (hash ^ static_cast<std::uint64_t>(c)) * 0x100000001b3u;
        }
        return hash;
    }
    Kind KindOf(std::wstring_view path) const { return static_cast<Kind>(Hash(path) % 4); }

    std::uint64_t m_seed;
};

std::wstring Joined(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (const auto& item : items) {
        text += (text.empty() ? L"" : L" ") + item;
    }
    return text;
}

void CheckSplit(const std::wstring& text, const std::vector<std::wstring>& items,
                std::uint64_t hash) {
    const auto colons = static_cast<std::size_t>(std::count(text.begin(), text.end(), L':'));
    Expect(items.size() <= colons, "more items than colons");
    for (const auto& item : items) {
        Expect(item.size() >= 2 && item[1] == L':' && item.find(L':', 2) == std::wstring::npos,
               "an item is not a drive letter, a colon and a path without colons");
        Expect(item.find(L'"') == std::wstring::npos, "an item kept a quote");
    }
    std::wstring quoted;
    for (const wchar_t c : text) {
        if (hash % 5 == 0) {
            quoted += L'"';
        }
        quoted += c;
        hash = hash * 6364136223846793005u + 1442695040888963407u;
    }
    Expect(SplitArguments(quoted) == items, "quotes changed the items");
    // An item ending in a blank loses it to the separator, and a drive letter alone needs a blank
    // after it: the last such item of a text makes no item.
    const bool spaceEnded = std::any_of(
        items.begin(), items.end(), [](const std::wstring& item) { return item.back() == L' '; });
    if (!spaceEnded && (items.empty() || items.back().size() > 2)) {
        Expect(SplitArguments(Joined(items)) == items,
               "the items joined by blanks split differently");
    }
}

void CheckVerdict(std::wstring_view item, StoredFlag deleteOption, ItemSource source,
                  const ItemVerdict& verdict, MadeUpFiles& files) {
    const bool folder = files.FolderExists(item);
    for (const auto& queued : files.queued) {
        Expect(queued == item && folder, "a walk was queued for something other than the folder");
    }
    Expect(files.queued.size() <= 1, "a folder was walked twice");
    if (source == ItemSource::FolderWalk) {
        Expect(files.queued.empty() && !verdict.folder, "a file of a walk was taken for a folder");
    }
    // A folder is never empty, nor in use in the made-up file system: both other sources walk it.
    if (source != ItemSource::FolderWalk) {
        Expect(files.queued.size() == (folder ? 1u : 0u), "a folder item was not walked");
    }
    if (verdict.refusal) {
        Expect(verdict.queue == ItemQueue::None, "a refused item was queued");
        const auto& refusal = *verdict.refusal;
        switch (refusal.reason) {
        case RefusalReason::EmptyFile:
            Expect(refusal.path == item && files.FileLength(item) == 0 && !folder,
                   "an item was refused as empty that is not an empty file");
            break;
        case RefusalReason::FileInUse:
            Expect(refusal.path == item && deleteOption == StoredFlag::On && files.FileInUse(item),
                   "an item was refused as in use without the delete option or the use");
            break;
        case RefusalReason::OutputExists:
            Expect(deleteOption == StoredFlag::Off && files.FileExists(refusal.path) &&
                       (refusal.path == std::wstring(item) + L".zyr" ||
                        refusal.path == StripExtension(item)),
                   "an output was refused that does not exist or is not the item's output");
            break;
        }
        return;
    }
    Expect(verdict.folder == (source != ItemSource::FolderWalk && folder),
           "the verdict's folder mark does not say whether the item is a folder");
    const bool container = GetExtension(item) == L"zyr";
    const ItemQueue expected = container        ? ItemQueue::Decryption
                               : verdict.folder ? ItemQueue::None
                                                : ItemQueue::Encryption;
    Expect(verdict.queue == expected, "an item went to the wrong queue");
}

void CheckArguments(Input input) {
    const auto* bytes = reinterpret_cast<const char*>(input.data());
    const auto end = std::find(input.begin(), input.end(), std::uint8_t{0});
    const auto textLength = static_cast<std::size_t>(end - input.begin());
    const std::wstring text = DecodeWindows1252(std::string_view(bytes, textLength));
    const std::uint64_t seed = InputHash(input.subspan(textLength));

    const std::vector<std::wstring> items = SplitArguments(text);
    CheckSplit(text, items, InputHash(input));
    for (const auto& item : items) {
        for (const StoredFlag option : {StoredFlag::Off, StoredFlag::On, StoredFlag::Other}) {
            for (const ItemSource source :
                 {ItemSource::CommandLine, ItemSource::DropZone, ItemSource::FolderWalk}) {
                MadeUpFiles files(seed);
                const ItemVerdict verdict = Classify(item, option, source, files);
                CheckVerdict(item, option, source, verdict, files);
            }
        }
    }
}

} // namespace

FuzzTarget ArgumentsTarget() {
    return {"arguments",
            "the argument splitter and the classification of each item (bytes after a 0 byte "
            "seed the made-up file system)",
            4096,
            {"C:\\", "D:\\Daten\\", "\"", "\" \"", ":", "::", " ", "  ", ".zyr", ".ZYR", ".", "\\",
             "C:\\a b.txt", "\"C:\\x.zyr\" \"D:\\y\"", std::string(1, '\0')},
            {0, 1, 2, 3, 260, 1024},
            CheckArguments};
}
