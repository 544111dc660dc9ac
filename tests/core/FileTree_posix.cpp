// The test folders' walk and removal on the standard library.
#include "FileTree.h"

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A failure to open the folder or to step onward sets ec and ends the loop; files found before
    // it are still returned.
    for (fs::recursive_directory_iterator walk(folder, ec), end; !ec && walk != end;
         walk.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (walk->is_regular_file(typeError)) {
            files.push_back(walk->path());
        }
    }
    return files;
}

void RemoveTree(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

bool LinkFile(const fs::path& existing, const fs::path& link) {
    std::error_code ec;
    fs::create_hard_link(existing, link, ec);
    return !ec;
}

bool MakeSymbolicLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    fs::create_symlink(target, link, ec);
    return !ec;
}

bool RemoveSymbolicLink(const fs::path& link) {
    std::error_code ec;
    // symlink_status does not follow the link, so a dangling one is still removed; an ordinary
    // file stays and gives false.
    return fs::is_symlink(fs::symlink_status(link, ec)) && fs::remove(link, ec);
}
