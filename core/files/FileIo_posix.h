// The file layer's Linux-only part: the identity of a file the caller holds open, for the parts
// that must act on exactly the file they checked, and the choice of how outputs are written.
#pragma once

#include "core/files/FileIo.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>

// Empty when the descriptor cannot be queried or is not a regular file.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// Outputs are written to a file without a name, given one only at Commit, wherever the file system
// allows it, so that a process killed meanwhile leaves nothing behind; elsewhere to a named
// temporary. False makes every output from now on take the named way, as on a file system without
// unnamed files (for the tests of that way); true restores the choice.
void AllowUnnamedTemporaries(bool allowed);

// For the tests: called in the committing thread just before each output takes its final name,
// with a name the file can be reached by at that moment; empty ends the watch.
void WatchMovesIn(std::function<void(const std::filesystem::path& reachedAs)> watcher);

// Commit in its parts, for outputs whose flushes are grouped (core/files/OutputLanding.h): Finish
// gives the file its modification time and ends the writing without a flush; once the caller has
// made the data durable through the descriptor's file system, MoveIn gives the file its name and
// permissions as Commit does, and flushes neither the file nor its folder. MoveIn on an output
// whose data is not yet on the disk would name data that a crash may lose.
struct AtomicOutputFileParts {
    static std::expected<void, Error> Finish(AtomicOutputFile& output,
                                             const std::optional<ModifiedTime>& modified);
    static int Descriptor(const AtomicOutputFile& output);
    static const std::filesystem::path& Destination(const AtomicOutputFile& output);
    static std::expected<void, Error> MoveIn(AtomicOutputFile& output,
                                             const std::optional<std::uint32_t>& permissions);
};
