// The folder walk on the standard library's recursive listing.
#include "cli/FolderFiles.h"

namespace fs = std::filesystem;

std::error_code CollectFolderFiles(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code ec;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          ec);
    for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
        std::error_code typeError;
        if (walk->is_regular_file(typeError)) {
            files.push_back(walk->path());
        }
    }
    return ec;
}
