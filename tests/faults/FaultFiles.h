// Files for the fault cases: contents made up and read back, containers made and looked into, and
// the temporaries a run may leave behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A fresh, empty folder; a folder of that name from an earlier run is removed first.
std::filesystem::path FreshFolder(const std::filesystem::path& path);

// Bytes that differ from file to file and block to block.
std::string Pattern(std::size_t size, unsigned seed);

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// Empty when the file cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& file);

// A container of `plain` under the fault cases' pass phrase, as the product writes it.
std::string ContainerOf(const std::string& plain);
// A container whose stored length says `storedLength`, whatever `plain` holds.
std::string ContainerClaiming(const std::string& plain, std::int32_t storedLength);
// The plain data of a container under the fault cases' pass phrase; empty when it is refused.
std::optional<std::string> PlainOf(const std::filesystem::path& container);

// Every temporary output (NAME.~XXXXXXXX.tmp) below the folder.
std::vector<std::filesystem::path> TemporariesIn(const std::filesystem::path& folder);

// Every regular file below the folder, as paths relative to it, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);
