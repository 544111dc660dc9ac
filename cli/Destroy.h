// Destroying a source whose output is in place: cut to length zero, flushed to the disk, deleted.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

// The error is a one-line reason; after a failure the file may remain with length zero.
std::expected<void, std::string> DestroyFile(const std::filesystem::path& path);
