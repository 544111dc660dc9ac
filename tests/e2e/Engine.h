// The cipher engine as the end-to-end tests use it to make and open containers on their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes the container of the source under the destination; false when the engine failed.
bool SealFile(const std::filesystem::path& source, const std::filesystem::path& destination,
              std::wstring_view passPhrase);

// The plain content of a container, nothing when the pass phrase is wrong or the file damaged.
std::optional<std::string> OpenContainer(const std::filesystem::path& container,
                                         std::wstring_view passPhrase);
