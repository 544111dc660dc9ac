// Destroying a source whose output is in place: cut to length zero, flushed to the disk, deleted.
// Only the file that was processed is destroyed, and the data of a file with other names is left
// to them.
#pragma once

#include "core/crypto/FileIo.h"

#include <expected>
#include <filesystem>
#include <string>

// Refuses, changing nothing, when the name no longer leads to the `expected` file unchanged. A file
// with more than one name only loses this name. The error is a one-line reason; after a failure
// the file may remain with length zero.
std::expected<void, std::string> DestroyFile(const std::filesystem::path& path,
                                             const FileIdentity& expected);

// The reason given when the file is no longer the one expected.
inline constexpr const char* kSourceNotAsProcessed =
    "the source changed or was replaced before it could be destroyed";
