// The file layer on Linux: POSIX descriptors, fsync before rename, then fsync of the folder.
#include "core/crypto/FileIo.h"

#include "core/common/UniqueHandle.h"
#include "core/crypto/FileIo_posix.h"
#include "core/crypto/LiveTemporaries.h"
#include "core/crypto/WriteBack_posix.h"

#include <cerrno>
#include <cstdio>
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

Error IoError(const char* source, const std::filesystem::path& path, int code) {
    Error error;
    error.number = code;
    error.source = source;
    error.kind = ErrorKind::Io;
    error.path = path;
    return error;
}

} // namespace

std::wstring FileErrorText(std::int32_t code) {
    const char* text = std::strerror(code);
    return std::wstring(text, text + std::strlen(text));
}

std::optional<std::uint64_t> FileLengthOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<ModifiedTime> ModifiedTimeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return ModifiedTime{info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::optional<std::uint32_t> PermissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
}

bool IsExistingOutput(const Error& error) {
    return error.kind == ErrorKind::Io && error.number == EEXIST && error.source == "FileIo.Commit";
}

namespace {

FileIdentity IdentityFrom(const struct stat& info) {
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint64_t>(info.st_size),
                        {info.st_mtim.tv_sec, info.st_mtim.tv_nsec},
                        static_cast<std::uint32_t>(info.st_nlink)};
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return IdentityFrom(info);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return IdentityFrom(info);
}

struct InputFile::Impl {
    std::filesystem::path path;
    UniqueFd fd;
    std::uint64_t size = 0;
};

InputFile::InputFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

std::expected<InputFile, Error> InputFile::Open(const std::filesystem::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!impl->fd) {
        return std::unexpected(IoError("FileIo.Open", path, errno));
    }
    struct stat info {};
    if (::fstat(impl->fd.get(), &info) != 0) {
        return std::unexpected(IoError("FileIo.Open", path, errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(IoError("FileIo.Open", path, EISDIR));
    }
    impl->size = static_cast<std::uint64_t>(info.st_size);
    // Read once from start to end: a larger read-ahead has the next chunk in memory before it is
    // asked for, even while the disk is busy with the outputs. Only a hint.
    ::posix_fadvise(impl->fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return InputFile(std::move(impl));
}

std::uint64_t InputFile::Size() const {
    return m_impl->size;
}

std::optional<ModifiedTime> InputFile::LastModified() const {
    struct stat info {};
    if (::fstat(m_impl->fd.get(), &info) != 0) {
        return std::nullopt;
    }
    return ModifiedTime{info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::optional<FileIdentity> InputFile::Identity() const {
    return IdentityOfDescriptor(m_impl->fd.get());
}

std::expected<void, Error> InputFile::Read(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(m_impl->fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(IoError("FileIo.Read", m_impl->path, errno));
        }
        if (got == 0) {
            return std::unexpected(
                IoError("FileIo.Read", m_impl->path, EIO)); // the file shrank under us
        }
        done += static_cast<std::size_t>(got);
    }
    return {};
}

struct AtomicOutputFile::Impl {
    std::filesystem::path destination;
    std::filesystem::path temporary;
    std::optional<LiveTemporary> live; // released after the destructor has removed the file
    UniqueFd fd;
    std::optional<WriteBack> writeBack; // uses fd: ended before fd is closed
    ExistingFile existing = ExistingFile::Replace;
    bool committed = false;
    std::uint64_t written = 0;

    ~Impl() {
        writeBack.reset();
        if (!committed) {
            fd.reset();
            ::unlink(temporary.c_str());
        }
    }
};

AtomicOutputFile::AtomicOutputFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
AtomicOutputFile::AtomicOutputFile(AtomicOutputFile&&) noexcept = default;
AtomicOutputFile& AtomicOutputFile::operator=(AtomicOutputFile&&) noexcept = default;
AtomicOutputFile::~AtomicOutputFile() = default;

std::expected<AtomicOutputFile, Error>
AtomicOutputFile::Create(const std::filesystem::path& destination, ExistingFile existing) {
    auto impl = std::make_unique<Impl>();
    impl->destination = destination;
    impl->temporary = TemporaryNameFor(destination);
    impl->existing = existing;
    // Held before the file exists: a signal that comes just after the creation must find it. The
    // name is random and created exclusively, so a handler that runs before a failed creation is
    // let go removes nothing of anyone else's but by an all but impossible chance.
    impl->live.emplace(impl->temporary);
    // The plain data of a decryption must not be readable by others while it is written; the
    // source's permissions come at Commit.
    impl->fd.reset(::open(impl->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!impl->fd) {
        const int code = errno;
        impl->live->Release();
        impl->committed = true; // nothing was created, nothing to remove
        return std::unexpected(IoError("FileIo.Create", destination, code));
    }
    impl->writeBack.emplace(impl->fd.get());
    return AtomicOutputFile(std::move(impl));
}

std::expected<void, Error> AtomicOutputFile::Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(m_impl->fd.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(IoError("FileIo.Write", m_impl->destination, errno));
        }
        done += static_cast<std::size_t>(put);
    }
    m_impl->written += bytes.size();
    m_impl->writeBack->Written(m_impl->written);
    return {};
}

namespace {

// Moves the finished file in without replacing anything: EEXIST when a file stands there. A file
// system without the no-replace rename gets a new link, which fails the same way, and the
// temporary name is dropped.
int MoveInKeeping(const std::filesystem::path& temporary,
                  const std::filesystem::path& destination) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    if (::link(temporary.c_str(), destination.c_str()) != 0) {
        return errno;
    }
    ::unlink(temporary.c_str());
    return 0;
}

int MoveIn(const std::filesystem::path& temporary, const std::filesystem::path& destination,
           ExistingFile existing) {
    if (existing == ExistingFile::Keep) {
        return MoveInKeeping(temporary, destination);
    }
    return ::rename(temporary.c_str(), destination.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::expected<void, Error>
AtomicOutputFile::Commit(const std::optional<ModifiedTime>& modified,
                         const std::optional<std::uint32_t>& permissions) {
    if (modified) {
        const struct timespec times[2] = {
            {0, UTIME_OMIT},
            {static_cast<time_t>(modified->seconds), static_cast<long>(modified->fraction)}};
        if (::futimens(m_impl->fd.get(), times) != 0) {
            return std::unexpected(IoError("FileIo.Commit", m_impl->destination, errno));
        }
    }
    if (permissions && ::fchmod(m_impl->fd.get(), static_cast<mode_t>(*permissions)) != 0) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination, errno));
    }
    m_impl->writeBack.reset();
    if (::fsync(m_impl->fd.get()) != 0) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination, errno));
    }
    if (::close(m_impl->fd.release()) != 0) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination, errno));
    }
    if (const int code = MoveIn(m_impl->temporary, m_impl->destination, m_impl->existing);
        code != 0) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination, code));
    }
    m_impl->committed = true;
    m_impl->live->Release();
    // Make the rename itself durable; a failure here no longer endangers any data.
    auto folder = m_impl->destination.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) {
        ::fsync(dir.get());
    }
    return {};
}
