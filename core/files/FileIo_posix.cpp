// The file layer on Linux: POSIX descriptors; outputs written to an unnamed file where the file
// system allows it, given their name only after fsync, then fsync of the folder.
#include "core/files/FileIo.h"

#include "core/common/UniqueHandle.h"
#include "core/files/FileIo_posix.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/WriteBack_posix.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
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

namespace {

// Unnamed outputs unless a test has asked for the named way (see FileIo_posix.h).
std::atomic<bool> g_unnamedAllowed{true};

std::filesystem::path FolderOf(const std::filesystem::path& destination) {
    auto folder = destination.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The name under which the process reaches its own descriptor: linkat through it gives an unnamed
// file a name without any special right.
std::string DescriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// A file in the destination's folder that has no name at all, so the system frees it with its last
// descriptor however the process ends; -1 where that cannot be had (a file system or kernel
// without O_TMPFILE, or no /proc to name the file through later) and the named way must be taken.
int OpenUnnamed(const std::filesystem::path& destination) {
    if (!g_unnamedAllowed.load()) {
        return -1;
    }
    UniqueFd fd(::open(FolderOf(destination).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd) {
        return -1;
    }
    struct stat own {
    }, reached{};
    if (::fstat(fd.get(), &own) != 0 || ::stat(DescriptorPath(fd.get()).c_str(), &reached) != 0 ||
        own.st_dev != reached.st_dev || own.st_ino != reached.st_ino) {
        return -1;
    }
    return fd.release();
}

} // namespace

void AllowUnnamedTemporaries(bool allowed) {
    g_unnamedAllowed.store(allowed);
}

namespace {

std::function<void(const std::filesystem::path&)> g_beforeMoveIn;

void BeforeMoveIn(const std::filesystem::path& reachedAs) {
    if (g_beforeMoveIn) {
        g_beforeMoveIn(reachedAs);
    }
}

} // namespace

void WatchMovesIn(std::function<void(const std::filesystem::path& reachedAs)> watcher) {
    g_beforeMoveIn = std::move(watcher);
}

struct AtomicOutputFile::Impl {
    std::filesystem::path destination;
    // The name the file is written under, or, for an unnamed file, the name it may take for a
    // moment at Commit.
    std::filesystem::path temporary;
    std::optional<LiveTemporary> live; // released after the destructor has removed the file
    UniqueFd fd;
    std::optional<WriteBack> writeBack; // uses fd: ended before fd is closed
    ExistingFile existing = ExistingFile::Replace;
    bool unnamed = false;   // written to a file without a name until Commit gives it one
    bool named = false;     // a file of ours stands under the temporary name
    bool committed = false; // the file has become the output: nothing of it to remove
    std::uint64_t written = 0;

    ~Impl() {
        writeBack.reset();
        fd.reset();
        if (!committed && named) {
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
    // let go removes nothing of anyone else's but by an all but impossible chance. An unnamed file
    // is held too: a handler's claim tells Commit that the process is ending.
    impl->live.emplace(impl->temporary);
    // The plain data of a decryption must not be readable by others while it is written; the
    // source's permissions come at Commit.
    impl->fd.reset(OpenUnnamed(destination));
    impl->unnamed = static_cast<bool>(impl->fd);
    if (!impl->unnamed) {
        // Where the unnamed way fails for any reason the named one is tried, so its error is the
        // one reported, as on a file system that never had unnamed files.
        impl->fd.reset(
            ::open(impl->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!impl->fd) {
            const int code = errno;
            impl->live->Release();
            return std::unexpected(IoError("FileIo.Create", destination, code));
        }
        impl->named = true;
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

// Gives the unnamed file its first name; EEXIST when a file stands there.
int LinkUnnamed(int fd, const std::filesystem::path& name) {
    return ::linkat(AT_FDCWD, DescriptorPath(fd).c_str(), AT_FDCWD, name.c_str(),
                    AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

// Closes the descriptor of a file just given the name `name`; a failure takes that name off again
// while it is still this file, so that an output reported as failed never stays in place.
int CloseNamed(UniqueFd& fd, const std::filesystem::path& name) {
    struct stat own {};
    const bool known = ::fstat(fd.get(), &own) == 0;
    if (::close(fd.release()) == 0) {
        return 0;
    }
    const int code = errno;
    struct stat found {};
    if (known && ::lstat(name.c_str(), &found) == 0 && found.st_dev == own.st_dev &&
        found.st_ino == own.st_ino) {
        ::unlink(name.c_str());
    }
    return code;
}

// The source's permissions come only once the file stands under its final name, through its
// descriptor: under a temporary name a process killed at the move would leave plain data readable
// by others. A failure leaves the output in place, complete and readable by the user alone.
std::expected<void, Error> GivePermissions(AtomicOutputFile::Impl& impl, int fd,
                                           const std::optional<std::uint32_t>& permissions) {
    if (permissions && ::fchmod(fd, static_cast<mode_t>(*permissions)) != 0) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, errno));
    }
    return {};
}

// Closes the written descriptor, reporting its errors, and keeps a second one to the same file for
// the permissions after the move.
std::expected<UniqueFd, Error> CloseKeepingAccess(AtomicOutputFile::Impl& impl) {
    UniqueFd kept(::fcntl(impl.fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!kept) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, errno));
    }
    if (::close(impl.fd.release()) != 0) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, errno));
    }
    return kept;
}

std::expected<void, Error> NameUnnamed(AtomicOutputFile::Impl& impl,
                                       const std::optional<std::uint32_t>& permissions) {
    // A handler has run: the process is ending and its output must not land.
    if (impl.live->Claimed()) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, ECANCELED));
    }
    if (impl.existing == ExistingFile::Keep) {
        BeforeMoveIn(DescriptorPath(impl.fd.get()));
        if (const int code = LinkUnnamed(impl.fd.get(), impl.destination); code != 0) {
            return std::unexpected(IoError("FileIo.Commit", impl.destination, code));
        }
        impl.committed = true;
        impl.live->Release();
        auto given = GivePermissions(impl, impl.fd.get(), permissions);
        if (const int code = CloseNamed(impl.fd, impl.destination); code != 0) {
            return std::unexpected(IoError("FileIo.Commit", impl.destination, code));
        }
        return given;
    }
    // Nothing can be linked over an existing file, so the replacing output takes a temporary name
    // for the moment of the rename, held for the handlers. A name some other file has taken
    // meanwhile is drawn again.
    int code = LinkUnnamed(impl.fd.get(), impl.temporary);
    for (int draw = 0; code == EEXIST && draw < 8 && !impl.live->Claimed(); ++draw) {
        impl.temporary = TemporaryNameFor(impl.destination);
        impl.live.emplace(impl.temporary);
        code = LinkUnnamed(impl.fd.get(), impl.temporary);
    }
    if (code != 0) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, code));
    }
    impl.named = true;
    // A handler that ran just before the link found no name to remove; the destructor removes it.
    if (impl.live->Claimed()) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, ECANCELED));
    }
    auto kept = CloseKeepingAccess(impl);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    BeforeMoveIn(impl.temporary);
    if (::rename(impl.temporary.c_str(), impl.destination.c_str()) != 0) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, errno));
    }
    impl.committed = true;
    impl.live->Release();
    return GivePermissions(impl, kept->get(), permissions);
}

std::expected<void, Error> NameNamed(AtomicOutputFile::Impl& impl,
                                     const std::optional<std::uint32_t>& permissions) {
    auto kept = CloseKeepingAccess(impl);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    BeforeMoveIn(impl.temporary);
    if (const int code = MoveIn(impl.temporary, impl.destination, impl.existing); code != 0) {
        return std::unexpected(IoError("FileIo.Commit", impl.destination, code));
    }
    impl.committed = true;
    impl.live->Release();
    return GivePermissions(impl, kept->get(), permissions);
}

} // namespace

std::expected<void, Error>
AtomicOutputFile::Commit(const std::optional<ModifiedTime>& modified,
                         const std::optional<std::uint32_t>& permissions) {
    if (auto finished = AtomicOutputFileParts::Finish(*this, modified); !finished) {
        return finished;
    }
    if (::fsync(m_impl->fd.get()) != 0) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination, errno));
    }
    if (auto named = AtomicOutputFileParts::MoveIn(*this, permissions); !named) {
        return named;
    }
    // Make the new name itself durable. A failure here endangers no data: the output is complete,
    // and a source is destroyed only after FlushFolderOf has succeeded for it.
    static_cast<void>(FlushFolderOf(m_impl->destination));
    return {};
}

std::expected<void, Error>
AtomicOutputFileParts::Finish(AtomicOutputFile& output,
                              const std::optional<ModifiedTime>& modified) {
    AtomicOutputFile::Impl& impl = *output.m_impl;
    if (modified) {
        const struct timespec times[2] = {
            {0, UTIME_OMIT},
            {static_cast<time_t>(modified->seconds), static_cast<long>(modified->fraction)}};
        if (::futimens(impl.fd.get(), times) != 0) {
            return std::unexpected(IoError("FileIo.Commit", impl.destination, errno));
        }
    }
    impl.writeBack.reset();
    return {};
}

int AtomicOutputFileParts::Descriptor(const AtomicOutputFile& output) {
    return output.m_impl->fd.get();
}

const std::filesystem::path& AtomicOutputFileParts::Destination(const AtomicOutputFile& output) {
    return output.m_impl->destination;
}

std::expected<void, Error>
AtomicOutputFileParts::MoveIn(AtomicOutputFile& output,
                              const std::optional<std::uint32_t>& permissions) {
    AtomicOutputFile::Impl& impl = *output.m_impl;
    return impl.unnamed ? NameUnnamed(impl, permissions) : NameNamed(impl, permissions);
}

namespace {

// A descriptor of the output itself, on the file system of its folder, for syncfs; -1 when the
// output can be opened neither way or is not where its folder is.
int OpenOnFolderFileSystem(const std::filesystem::path& output) {
    UniqueFd fd(::open(output.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        fd.reset(::open(output.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    }
    struct stat own {
    }, folder{};
    if (!fd || ::fstat(fd.get(), &own) != 0 || ::stat(FolderOf(output).c_str(), &folder) != 0 ||
        own.st_dev != folder.st_dev) {
        return -1;
    }
    return fd.release();
}

} // namespace

std::expected<void, Error> FlushFolderOf(const std::filesystem::path& output) {
    UniqueFd dir(::open(FolderOf(output).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int code = dir ? (::fsync(dir.get()) == 0 ? 0 : errno) : errno;
    if (code == 0) {
        return {};
    }
    const UniqueFd onFileSystem(OpenOnFolderFileSystem(output));
    if (onFileSystem && ::syncfs(onFileSystem.get()) == 0) {
        return {};
    }
    return std::unexpected(IoError(kFlushFolder, FolderOf(output), code));
}
