// The folder walk on the standard library's listing, one folder at a time.
#include "cli/FolderFiles.h"

namespace fs = std::filesystem;

// Lists the whole folder first and only then calls itself for the folders found, so a folder's
// index is always lower than those of the folders below it.
std::error_code WalkFolder(const fs::path& folder, FolderWalk& walk,
                           std::optional<std::size_t> parent) {
    std::error_code ec;
    fs::directory_iterator listing(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        return ec;
    }
    // An index, not a reference, as the calls further down add to the same vector and may move its
    // elements.
    const std::size_t at = walk.folders.size();
    walk.folders.push_back({folder, parent, {}});
    std::vector<fs::path> below;
    // A failed increment turns the iterator into the end one, so the loop stops and the error is
    // seen only after it.
    for (; listing != fs::directory_iterator(); listing.increment(ec)) {
        const fs::directory_entry& entry = *listing;
        walk.folders[at].names.push_back(entry.path().filename());
        std::error_code typeError;
        const bool link = entry.is_symlink(typeError);
        // This test follows links, so a link to a file is added, with size 0 and not plain; a link
        // leading nowhere leaves only its name.
        if (entry.is_regular_file(typeError)) {
            ListedFile file;
            file.path = entry.path();
            file.folder = at;
            std::error_code sizeError;
            file.size = link ? 0 : entry.file_size(sizeError);
            file.plain = !link && !sizeError;
            walk.files.push_back(std::move(file));
        } else if (!link && entry.is_directory(typeError)) {
            below.push_back(entry.path());
        }
    }
    if (ec) {
        return ec;
    }
    for (const auto& folderBelow : below) {
        if (const auto failed = WalkFolder(folderBelow, walk, at)) {
            return failed;
        }
    }
    return {};
}
