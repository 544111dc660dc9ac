// Files for the container operations: a source read in chunks and a destination that appears under
// its name only when complete (written to a temporary file beside it that no one else can read,
// flushed, then moved in one step).
#pragma once

#include "core/common/Error.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A file's last-modification time in the platform's own units; only ever copied between files.
struct ModifiedTime {
    std::int64_t seconds = 0;
    std::int64_t fraction = 0; // nanoseconds on Linux, 100-nanosecond units on Windows
};

// The platform's own description of a file error's code (an Error of kind Io carries it as its
// number).
std::wstring FileErrorText(std::int32_t code);

// The length of an existing regular file; empty when there is none or it cannot be queried.
std::optional<std::uint64_t> FileLengthOf(const std::filesystem::path& path);

// The access a file's copy should carry over: the read, write and execute bits for owner, group
// and others on Linux. Windows has none to copy (an output takes the access its folder passes on),
// so it is always empty there, as it is for a file that cannot be queried.
std::optional<std::uint32_t> PermissionsOf(const std::filesystem::path& path);

// What the final move of an output does with a file that stands under the destination name.
// Replace stops at a read-only file on Windows, as the platform's own moves do. Supersede, for the
// program's own leftovers, does not look at that flag, which Wine reports for a link from the file
// it leads to: the name is replaced, a link as the link, and what it leads to is never touched
// (Windows itself still refuses to move over a file that is read-only).
enum class ExistingFile { Replace, Keep, Supersede };

// Whether an error is an output's final move refused because a file stood under the destination
// name (only when told to keep such files).
bool IsExistingOutput(const Error& error);

// Which file a name or an open file is, and the state of its data as the file system reports it.
struct FileIdentity {
    std::uint64_t volume = 0; // the device on Linux, the volume's serial number on Windows
    std::uint64_t file = 0;   // the inode, or the file index on its volume
    std::uint64_t size = 0;
    ModifiedTime modified;
    std::uint32_t links = 1; // the number of names the file has
};

// The same file, whatever became of its data.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
// The same file, neither resized nor written since; the number of its names may differ.
bool SameFileUnchanged(const FileIdentity& a, const FileIdentity& b);

// The identity of the regular file a name leads to now; empty when there is none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

class InputFile {
  public:
    static std::expected<InputFile, Error> Open(const std::filesystem::path& path);
    InputFile(InputFile&&) noexcept;
    InputFile& operator=(InputFile&&) noexcept;
    ~InputFile();

    std::uint64_t Size() const;
    std::optional<ModifiedTime> LastModified() const;
    // The open file as it is now, whatever name it has meanwhile.
    std::optional<FileIdentity> Identity() const;
    // Reads exactly bytes.size() bytes; a short read is an error.
    std::expected<void, Error> Read(std::span<std::uint8_t> bytes);

    struct Impl;

  private:
    explicit InputFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class AtomicOutputFile {
  public:
    // While it is written, the temporary file is readable by the user alone on Linux (mode 0600)
    // and cannot be opened by anyone else on Windows; the live temporaries
    // (core/files/LiveTemporaries.h) hold its name until Commit or the destructor. On Linux it
    // has no name at all until Commit where the file system allows it (see FileIo_posix.h).
    static std::expected<AtomicOutputFile, Error> Create(const std::filesystem::path& destination,
                                                         ExistingFile existing);
    AtomicOutputFile(AtomicOutputFile&&) noexcept;
    AtomicOutputFile& operator=(AtomicOutputFile&&) noexcept;
    // Without Commit, the temporary file is removed and the destination stays as it was.
    ~AtomicOutputFile();

    std::expected<void, Error> Write(std::span<const std::uint8_t> bytes);
    // Gives the file this modification time, flushes, closes and moves it into place, then gives
    // it these permissions: under any other name it stays the user's alone. A file under the
    // destination name is replaced or kept as Create was told; when kept, the error is one
    // IsExistingOutput recognises and the temporary file is removed.
    std::expected<void, Error> Commit(const std::optional<ModifiedTime>& modified,
                                      const std::optional<std::uint32_t>& permissions);

    struct Impl;

  private:
    // Commit in its parts, for the outputs that the Linux file layer flushes together.
    friend struct AtomicOutputFileParts;

    explicit AtomicOutputFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Makes the name of an output that has landed survive a crash: its folder flushed, or, where the
// folder cannot be opened for that (a folder the user may write to but not read), the whole file
// system the output is on. An error of source kFlushFolder when neither could be done, so that no
// source is destroyed on the strength of a name that may yet vanish. Windows moves outputs in
// with write-through, so there it has nothing left to do.
inline constexpr const char* kFlushFolder = "FileIo.FlushFolder";
std::expected<void, Error> FlushFolderOf(const std::filesystem::path& output);

// The name of the temporary file beside the destination: hidden from the user's view of the name.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& destination);
