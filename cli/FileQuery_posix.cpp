// The checks' file queries on stat and lstat, and the standard library's resolution of names.
#include "cli/FileQuery.h"

#include <cerrno>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool Absent(int error) {
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

std::expected<FileFacts, std::error_code> FactsOf(const fs::path& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) {
        if (Absent(errno)) {
            return FileFacts{};
        }
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    FileFacts found;
    found.volume = static_cast<std::uint64_t>(facts.st_dev);
    found.file = static_cast<std::uint64_t>(facts.st_ino);
    if (S_ISREG(facts.st_mode)) {
        found.kind = FileKind::RegularFile;
        found.size = static_cast<std::uint64_t>(facts.st_size);
    } else if (S_ISDIR(facts.st_mode)) {
        found.kind = FileKind::Folder;
    } else {
        found.kind = FileKind::Other;
    }
    return found;
}

bool NameTaken(const fs::path& path) {
    struct stat facts {};
    return ::lstat(path.c_str(), &facts) == 0 || !Absent(errno);
}

fs::path ComparableName(const fs::path& path) {
    std::error_code ec;
    auto resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : resolved;
}

fs::path ComparableEntryName(const fs::path& name) {
    return name;
}

// A name's last part may be a link, which the resolution follows: each name is resolved whole.
fs::path ComparableNames::Of(const fs::path& path, bool) {
    return ComparableName(path);
}
