// The file layer on Windows: wide-character calls; an output marked for deletion while it is
// written, flushed, then moved under its name (replacing or not as told) before the mark goes.
// Every call gets the long form of its path, so that an output within a temporary name's length
// of 260 characters, or any deeper path, works like any other.
#include "core/files/FileIo.h"

#include "core/common/KernelHandles.h"
#include "core/common/LastError.h"
#include "core/common/LongPath_win.h"
#include "core/files/FileIo_win.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/OpenFileCalls_win.h"

#include <windows.h>

namespace {

// Call at once after the failing call, before anything can overwrite the last error.
Error IoError(const char* source, const std::filesystem::path& path,
              DWORD code = ::GetLastError()) {
    Error error;
    error.number = static_cast<std::int32_t>(code);
    error.source = source;
    error.kind = ErrorKind::Io;
    error.path = path;
    return error;
}

} // namespace

std::wstring FileErrorText(std::int32_t code) {
    return SystemErrorText(static_cast<DWORD>(code));
}

std::optional<std::uint64_t> FileLengthOf(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(path.native()).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {

ModifiedTime FromFileTime(const FILETIME& time) {
    const auto ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return ModifiedTime{ticks / 10000000, ticks % 10000000};
}

} // namespace

std::optional<std::uint32_t> PermissionsOf(const std::filesystem::path&) {
    return std::nullopt;
}

std::expected<void, Error> FlushFolderOf(const std::filesystem::path&) {
    return {};
}

bool IsExistingOutput(const Error& error) {
    return error.kind == ErrorKind::Io && error.source == "FileIo.Commit" &&
           (static_cast<DWORD>(error.number) == ERROR_ALREADY_EXISTS ||
            static_cast<DWORD>(error.number) == ERROR_FILE_EXISTS);
}

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                            info.nFileIndexLow,
                        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
                        FromFileTime(info.ftLastWriteTime), info.nNumberOfLinks};
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    // Asking for the attributes only neither conflicts with nor blocks any other user of the file.
    const UniqueFile file(::CreateFileW(LongPath(path.native()).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return std::nullopt;
    }
    return IdentityOfHandle(file.get());
}

struct InputFile::Impl {
    std::filesystem::path path;
    UniqueFile file;
    std::uint64_t size = 0;
};

InputFile::InputFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

std::expected<InputFile, Error> InputFile::Open(const std::filesystem::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->file.reset(::CreateFileW(LongPath(path.native()).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!impl->file) {
        return std::unexpected(IoError("FileIo.Open", path));
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(impl->file.get(), &size)) {
        return std::unexpected(IoError("FileIo.Open", path));
    }
    impl->size = static_cast<std::uint64_t>(size.QuadPart);
    return InputFile(std::move(impl));
}

std::uint64_t InputFile::Size() const {
    return m_impl->size;
}

std::optional<ModifiedTime> InputFile::LastModified() const {
    FILETIME written{};
    if (!::GetFileTime(m_impl->file.get(), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return FromFileTime(written);
}

std::optional<FileIdentity> InputFile::Identity() const {
    return IdentityOfHandle(m_impl->file.get());
}

std::expected<void, Error> InputFile::Read(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(m_impl->file.get(), bytes.data() + done, want, &got, nullptr)) {
            return std::unexpected(IoError("FileIo.Read", m_impl->path));
        }
        if (got == 0) {
            return std::unexpected(
                IoError("FileIo.Read", m_impl->path, ERROR_HANDLE_EOF)); // the file shrank
        }
        done += got;
    }
    return {};
}

struct AtomicOutputFile::Impl {
    std::filesystem::path destination; // as the caller named it, for its errors
    // The long forms the file calls are given.
    std::wstring longDestination;
    std::filesystem::path temporary;
    std::optional<LiveTemporary> live; // released after the destructor has removed the file
    UniqueFile file;
    ExistingFile existing = ExistingFile::Replace;
    bool committed = false;
    bool markedForDeletion = false;

    ~Impl() {
        if (!committed) {
            file.reset();
            ::DeleteFileW(temporary.c_str());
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
    impl->longDestination = LongPath(destination.native());
    impl->temporary = TemporaryNameFor(impl->longDestination);
    impl->existing = existing;
    // Held before the file exists: a console event that comes just after the creation must find
    // it. The name is random and CREATE_NEW never opens a file that is already there, so a handler
    // that runs before a failed creation is let go removes nothing of anyone else's but by an all
    // but impossible chance.
    impl->live.emplace(impl->temporary);
    // No other process may read or write the file meanwhile; deleting is shared so that a console
    // handler can remove it while it is open.
    impl->file.reset(::CreateFileW(impl->temporary.c_str(), GENERIC_WRITE | DELETE,
                                   FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (!impl->file) {
        const Error error = IoError("FileIo.Create", destination);
        impl->live->Release();
        impl->committed = true; // nothing was created, nothing to remove
        return std::unexpected(error);
    }
    // Marked for deletion until Commit: a process killed while it writes (no handler runs then)
    // leaves no part of a restored file behind, as the system deletes the file when the handle
    // goes. A volume that cannot mark it still gets a working output, removed by the handlers.
    impl->markedForDeletion = MarkForDeletion(impl->file.get(), true);
    return AtomicOutputFile(std::move(impl));
}

std::expected<void, Error> AtomicOutputFile::Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(m_impl->file.get(), bytes.data() + done, want, &put, nullptr)) {
            return std::unexpected(IoError("FileIo.Write", m_impl->destination));
        }
        done += put;
    }
    return {};
}

// Windows has no permission bits to carry over: the moved file keeps the access its folder passed
// on to the temporary, as any file created there gets.
std::expected<void, Error> AtomicOutputFile::Commit(const std::optional<ModifiedTime>& modified,
                                                    const std::optional<std::uint32_t>&) {
    if (modified) {
        const auto ticks =
            static_cast<std::uint64_t>(modified->seconds * 10000000 + modified->fraction);
        FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        if (!::SetFileTime(m_impl->file.get(), nullptr, nullptr, &written)) {
            return std::unexpected(IoError("FileIo.Commit", m_impl->destination));
        }
    }
    if (!::FlushFileBuffers(m_impl->file.get())) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination));
    }
    const bool replace = m_impl->existing != ExistingFile::Keep;
    // The file is marked for deletion, so a handler's removal only sets the mark that is there;
    // its output must not land all the same.
    if (m_impl->live->Claimed()) {
        m_impl->file.reset(); // the mark removes it now
        return std::unexpected(
            IoError("FileIo.Commit", m_impl->destination, ERROR_OPERATION_ABORTED));
    }
    // A read-only file is never replaced, as moving by name refuses it; moving the open file
    // would not. Without replacing, the move itself keeps whatever stands there, so the name is
    // looked at only when a file there could be replaced. (Wine reports a link by the file it leads
    // to: superseding, that flag is the target's and says nothing of the name replaced.)
    if (m_impl->existing == ExistingFile::Replace) {
        const DWORD attributes = ::GetFileAttributesW(m_impl->longDestination.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return std::unexpected(
                IoError("FileIo.Commit", m_impl->destination, ERROR_ACCESS_DENIED));
        }
    }
    if (m_impl->markedForDeletion) {
        // Moved in while still marked: a process killed before the mark is cleared loses the
        // output, never the source, and leaves no data under any name.
        if (MoveOpenFile(m_impl->file.get(), m_impl->longDestination, replace)) {
            if (!MarkForDeletion(m_impl->file.get(), false) ||
                !::FlushFileBuffers(m_impl->file.get())) {
                const Error error = IoError("FileIo.Commit", m_impl->destination);
                m_impl->committed = true; // nothing is left under the temporary name
                m_impl->live->Release();
                return std::unexpected(error);
            }
            m_impl->file.reset();
            m_impl->committed = true;
            m_impl->live->Release();
            return {};
        }
        const Error refused = IoError("FileIo.Commit", m_impl->destination);
        if (IsExistingOutput(refused)) {
            return std::unexpected(refused);
        }
        // A system that will not move a marked file moves it by name once the mark is off.
        if (!MarkForDeletion(m_impl->file.get(), false)) {
            return std::unexpected(IoError("FileIo.Commit", m_impl->destination));
        }
    }
    m_impl->file.reset();
    const DWORD moveReplace = replace ? DWORD{MOVEFILE_REPLACE_EXISTING} : DWORD{0};
    if (!::MoveFileExW(m_impl->temporary.c_str(), m_impl->longDestination.c_str(),
                       moveReplace | MOVEFILE_WRITE_THROUGH)) {
        return std::unexpected(IoError("FileIo.Commit", m_impl->destination));
    }
    m_impl->committed = true;
    m_impl->live->Release();
    return {};
}
