// A scratch folder per test and whole-file helpers for checking what lands on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // Names of everything in the folder, sorted.
    std::vector<std::string> Listing() const;

  private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Deterministic bytes that differ from block to block.
std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint32_t seed = 1);
