// Destroying a processed source once its output is in place and verified: cut to length zero,
// flushed to the disk, deleted. Only the file that was processed goes, never what a link leads to,
// and the data of a file with other names is left to them.
#pragma once

#include "core/common/Error.h"
#include "core/files/FileIo.h"

#include <cstdint>
#include <expected>
#include <filesystem>

// In this order: the name must lead to the `expected` file, unchanged, and be no symbolic link or
// junction (a link is refused, never followed); only then is a read-only file made writable, cut
// to length zero with write-through, flushed and deleted. A file with more than one name is only
// unlinked, its data left for the other names. A refusal changes nothing; a failure gives a
// read-only file its flag back, and after a failure past the cut the file may remain with length
// zero.
//
// The error is of kind SourceChanged when the name no longer leads to the expected file unchanged,
// and otherwise of kind Io with the platform's code, its source one of the steps below.
std::expected<void, Error> DestroyFile(const std::filesystem::path& path,
                                       const FileIdentity& expected);

// The steps an error of DestroyFile names as its source.
inline constexpr const char* kDestroyCheck = "DestroyFile.Check"; // the file is not as expected
inline constexpr const char* kDestroyOpen = "DestroyFile.Open";   // cannot be opened, or is in use
inline constexpr const char* kDestroyLink = "DestroyFile.Link";   // the name is a link
inline constexpr const char* kDestroyReadOnly = "DestroyFile.ReadOnly"; // the flag stays
inline constexpr const char* kDestroyCut = "DestroyFile.Cut";
inline constexpr const char* kDestroyFlush = "DestroyFile.Flush";
inline constexpr const char* kDestroyDelete = "DestroyFile.Delete";

// The errors both platforms' destructions give: a step that failed with the platform's code, and
// a file that is not the one expected.
Error DestroyStepFailed(const char* step, const std::filesystem::path& path, std::int32_t code);
Error DestroyRefused(const std::filesystem::path& path);
