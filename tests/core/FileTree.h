// Walking and removing test folders at any depth, paths beyond 260 characters included, without
// the code under test.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Every regular file below the folder, in no particular order; empty when it cannot be listed.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

// Removes the folder and everything below it; what cannot be removed stays, without an error.
void RemoveTree(const std::filesystem::path& folder);

// Gives an existing file a second name; false when the file system refuses.
bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& link);

// Makes `link` a symbolic link to `target`, and removes such a link without touching its target;
// false when the system makes or removes none. Under Wine, whose own calls make no link and
// remove a link's target in its stead, the links are the Unix ones, made and removed by its tools.
bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);
bool RemoveSymbolicLink(const std::filesystem::path& link);

// The relative name, "/" between folders, of nested folders whose names add up to more than
// `length` characters: a path beyond 260 characters for any base folder.
inline std::string DeepName(std::size_t length) {
    std::string name;
    for (int i = 0; name.size() <= length; ++i) {
        if (!name.empty()) {
            name += '/';
        }
        // 60 characters a folder: far below any one name's limit, and a few make a long path.
        name += std::string(58, 'd') + std::to_string(10 + i);
    }
    return name;
}
