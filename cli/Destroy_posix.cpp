// Destroying a file on Linux: the file checked through a descriptor, cut to zero and flushed
// through another on the same file, then unlinked while the name still leads to it.
#include "cli/Destroy.h"

#include "core/common/UniqueHandle.h"
#include "core/crypto/FileIo_posix.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FdTraits {
    using Type = int;
    static int Invalid() { return -1; }
    static void Close(int fd) { ::close(fd); }
};
using UniqueFd = UniqueHandle<FdTraits>;

std::unexpected<std::string> Failure(const char* step) {
    return std::unexpected(std::string(step) + ": " + std::strerror(errno));
}

} // namespace

std::expected<void, std::string> DestroyFile(const std::filesystem::path& path,
                                             const FileIdentity& expected) {
    // Read access suffices to check the file, and a file with other names needs no more.
    const UniqueFd checked(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!checked) {
        return Failure("cannot open the source");
    }
    const auto found = IdentityOfDescriptor(checked.get());
    if (!found || !SameFileUnchanged(*found, expected)) {
        return std::unexpected(kSourceNotAsProcessed);
    }
    // Cutting acts on the data every name shares: only a file with this one name is cut.
    if (found->links == 1) {
        // Outputs take their source's mode, so a protected original gives a read-only copy: like
        // the read-only attribute on Windows, the owner's write bit is set before the cut.
        struct stat mode {};
        if (::fstat(checked.get(), &mode) == 0 && (mode.st_mode & S_IWUSR) == 0) {
            ::fchmod(checked.get(), (mode.st_mode & 07777) | S_IWUSR);
        }
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
        if (!fd) {
            return Failure("cannot cut the source to length zero");
        }
        const auto opened = IdentityOfDescriptor(fd.get());
        if (!opened || !SameFile(*opened, *found)) {
            return std::unexpected(kSourceNotAsProcessed);
        }
        if (::ftruncate(fd.get(), 0) != 0) {
            return Failure("cannot cut the source to length zero");
        }
        if (::fsync(fd.get()) != 0) {
            return Failure("cannot flush the emptied source");
        }
        if (::close(fd.release()) != 0) {
            return Failure("cannot close the emptied source");
        }
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 ||
        static_cast<std::uint64_t>(named.st_dev) != found->volume ||
        static_cast<std::uint64_t>(named.st_ino) != found->file) {
        return std::unexpected(kSourceNotAsProcessed);
    }
    if (::unlink(path.c_str()) != 0) {
        return Failure("cannot delete the emptied source");
    }
    return {};
}
