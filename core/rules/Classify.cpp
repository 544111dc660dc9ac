// The classification rule over the ItemFiles questions; texts and reactions belong to the callers.
#include "core/rules/Classify.h"

#include "core/common/PathText.h"

namespace {

std::optional<ItemRefusal> EmptyOrInUse(std::wstring_view item, const StoredFlag& deleteOption,
                                        ItemFiles& files) {
    if (files.FileLength(item) == 0 && !files.FolderExists(item)) {
        return ItemRefusal{RefusalReason::EmptyFile, std::wstring(item)};
    }
    if (deleteOption == StoredFlag::On && files.FileInUse(item)) {
        return ItemRefusal{RefusalReason::FileInUse, std::wstring(item)};
    }
    return std::nullopt;
}

// Only while originals are kept: with the delete option "1" the run replaces an existing output.
// Both directions apply to every item, whatever its extension.
std::optional<ItemRefusal> OutputExists(std::wstring_view item, const StoredFlag& deleteOption,
                                        ItemFiles& files) {
    if (deleteOption != StoredFlag::Off) {
        return std::nullopt;
    }
    if (item.find(L'.') != std::wstring_view::npos) {
        std::wstring decrypted = StripExtension(item);
        if (files.FileExists(decrypted) && !files.FolderExists(decrypted)) {
            return ItemRefusal{RefusalReason::OutputExists, std::move(decrypted)};
        }
    }
    std::wstring container(item);
    container += L".zyr";
    if (files.FileExists(container) && !files.FolderExists(item)) {
        return ItemRefusal{RefusalReason::OutputExists, std::move(container)};
    }
    return std::nullopt;
}

void WalkIfFolder(std::wstring_view item, ItemFiles& files) {
    if (files.FolderExists(item)) {
        files.QueueFolder(item);
    }
}

} // namespace

ItemVerdict Classify(std::wstring_view item, const StoredFlag& deleteOption, ItemSource source,
                     ItemFiles& files) {
    if (source == ItemSource::DropZone) {
        WalkIfFolder(item, files);
    }
    if (auto refusal = EmptyOrInUse(item, deleteOption, files)) {
        return {.refusal = std::move(refusal)};
    }
    if (source == ItemSource::CommandLine) {
        WalkIfFolder(item, files);
    }
    if (auto refusal = OutputExists(item, deleteOption, files)) {
        return {.refusal = std::move(refusal)};
    }
    ItemVerdict verdict;
    verdict.folder = source != ItemSource::FolderWalk && files.FolderExists(item);
    if (GetExtension(item) == L"zyr") {
        verdict.queue = ItemQueue::Decryption;
    } else if (!verdict.folder) {
        verdict.queue = ItemQueue::Encryption;
    }
    return verdict;
}
