// The files below a folder, at any depth, for a folder input, with what the listing already tells
// of them, so that the checks before a run need no look of their own at a plain file in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

// One folder the walk listed: the names of everything in it, as the listing gives them (on Windows
// the short 8.3 names too, which open the same entries).
struct ListedFolder {
    std::filesystem::path path; // the input folder, then its entries' names below it
    // The folder it is an entry of (listed before it, never a link); none for the input folder.
    std::optional<std::size_t> parent;
    std::vector<std::filesystem::path> names;
};

struct ListedFile {
    std::filesystem::path path; // its folder's path and its name as the listing gives it
    std::size_t folder = 0;     // in FolderWalk::folders
    // The listing shows a regular file of this size under the name itself (no link): a link, or a
    // name the listing cannot tell about, is looked at by its path.
    bool plain = false;
    std::uint64_t size = 0;
};

struct FolderWalk {
    std::vector<ListedFolder> folders;
    std::vector<ListedFile> files;
};

// Adds every regular file below the folder (and what links to files lead to); links to folders are
// listed but not followed, so a link back into the tree cannot make the walk endless. Folders that
// may not be read are passed over. Any other failure to list a folder is the error.
std::error_code WalkFolder(const std::filesystem::path& folder, FolderWalk& walk,
                           std::optional<std::size_t> parent = std::nullopt);
