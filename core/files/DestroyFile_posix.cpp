// Destroying a file on Linux: the file checked through a descriptor that never follows a link, cut
// to zero and flushed through another on the same file, then unlinked while the name still leads
// to it.
#include "core/files/DestroyFile.h"

#include "core/common/UniqueHandle.h"
#include "core/files/FileIo_posix.h"

#include <cerrno>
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

Error Failure(const char* step, const std::filesystem::path& path, int code = errno) {
    return DestroyStepFailed(step, path, code);
}

// O_NOFOLLOW refuses a symbolic link with ELOOP: the name is the link, not the file it leads to.
Error OpenFailure(const char* step, const std::filesystem::path& path) {
    const int code = errno;
    return Failure(code == ELOOP ? kDestroyLink : step, path, code);
}

// The owner's write bit given for the cut, and taken back unless the file is gone.
class WritableForTheCut {
  public:
    explicit WritableForTheCut(int fd) : m_fd(fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && (info.st_mode & S_IWUSR) == 0) {
            m_mode = info.st_mode & 07777;
            // Best effort: where the bit cannot be set the open for the cut says why.
            m_given = ::fchmod(fd, m_mode | S_IWUSR) == 0;
        }
    }
    ~WritableForTheCut() {
        if (m_given) {
            ::fchmod(m_fd, m_mode);
        }
    }
    WritableForTheCut(const WritableForTheCut&) = delete;
    WritableForTheCut& operator=(const WritableForTheCut&) = delete;

    // The file is gone: there is nothing to give the bit back to.
    void FileGone() { m_given = false; }

  private:
    int m_fd;
    mode_t m_mode = 0;
    bool m_given = false;
};

} // namespace

std::expected<void, Error> DestroyFile(const std::filesystem::path& path,
                                       const FileIdentity& expected) {
    // Read access suffices to check the file, and a file with other names needs no more.
    const UniqueFd checked(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!checked) {
        return std::unexpected(OpenFailure(kDestroyOpen, path));
    }
    const auto found = IdentityOfDescriptor(checked.get());
    if (!found || !SameFileUnchanged(*found, expected)) {
        return std::unexpected(DestroyRefused(path));
    }
    // Outputs take their source's mode, so a protected original gives a read-only copy: like the
    // read-only attribute on Windows, the owner's write bit is set before the cut. Unlinking needs
    // no right on the file itself, so a file with other names keeps its mode.
    std::optional<WritableForTheCut> writable;
    // Cutting acts on the data every name shares: only a file with this one name is cut.
    if (found->links == 1) {
        writable.emplace(checked.get());
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
        if (!fd) {
            return std::unexpected(OpenFailure(kDestroyCut, path));
        }
        const auto opened = IdentityOfDescriptor(fd.get());
        if (!opened || !SameFile(*opened, *found)) {
            return std::unexpected(DestroyRefused(path));
        }
        if (::ftruncate(fd.get(), 0) != 0) {
            return std::unexpected(Failure(kDestroyCut, path));
        }
        if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
            return std::unexpected(Failure(kDestroyFlush, path));
        }
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 ||
        static_cast<std::uint64_t>(named.st_dev) != found->volume ||
        static_cast<std::uint64_t>(named.st_ino) != found->file) {
        return std::unexpected(DestroyRefused(path));
    }
    if (::unlink(path.c_str()) != 0) {
        return std::unexpected(Failure(kDestroyDelete, path));
    }
    if (writable) {
        writable->FileGone();
    }
    return {};
}
