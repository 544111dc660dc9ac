// The files below a folder, at any depth, for a folder input.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

// Appends every regular file below the folder (and what links to files lead to); links to folders
// are listed but not followed, so a link back into the tree cannot make the walk endless. Folders
// that may not be read are passed over. Any other failure to list a folder is the error.
std::error_code CollectFolderFiles(const std::filesystem::path& folder,
                                   std::vector<std::filesystem::path>& files);
