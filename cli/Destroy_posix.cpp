// Destroying a file on Linux: truncate on open, fsync, then unlink.
#include "cli/Destroy.h"

#include "app/UniqueHandle.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct FdTraits {
    using Type = int;
    static int Invalid() { return -1; }
    static void Close(int fd) { ::close(fd); }
};

std::unexpected<std::string> Failure(const char* step) {
    return std::unexpected(std::string(step) + ": " + std::strerror(errno));
}

} // namespace

std::expected<void, std::string> DestroyFile(const std::filesystem::path& path) {
    {
        UniqueHandle<FdTraits> fd(
            ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
        if (!fd) {
            return Failure("cannot cut the source to length zero");
        }
        if (::fsync(fd.get()) != 0) {
            return Failure("cannot flush the emptied source");
        }
        if (::close(fd.release()) != 0) {
            return Failure("cannot close the emptied source");
        }
    }
    if (::unlink(path.c_str()) != 0) {
        return Failure("cannot delete the emptied source");
    }
    return {};
}
