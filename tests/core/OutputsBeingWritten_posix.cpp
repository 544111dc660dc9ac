// A file opened without a name shows in /proc/PID/fd as "FOLDER/#INODE (deleted)"; the link there
// reaches the file itself.
#include "OutputsBeingWritten.h"

#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Named(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::vector<fs::path> Unnamed(const fs::path& folder, const fs::path& descriptors) {
    const std::string inFolder = fs::weakly_canonical(folder).string() + "/#";
    const std::string gone = " (deleted)";
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator walk(descriptors, ec), end; !ec && walk != end;
         walk.increment(ec)) {
        std::error_code readError;
        const std::string target = fs::read_symlink(walk->path(), readError).string();
        if (!readError && target.starts_with(inFolder) && target.ends_with(gone) &&
            target.find('/', inFolder.size()) == std::string::npos) {
            found.push_back(walk->path());
        }
    }
    return found;
}

} // namespace

std::vector<fs::path> OutputsBeingWritten(const fs::path& folder) {
    return OutputsBeingWritten(folder, static_cast<int>(::getpid()));
}

std::vector<fs::path> OutputsBeingWritten(const fs::path& folder, int process) {
    auto found = Named(folder);
    const auto unnamed = Unnamed(folder, fs::path("/proc") / std::to_string(process) / "fd");
    found.insert(found.end(), unnamed.begin(), unnamed.end());
    return found;
}
