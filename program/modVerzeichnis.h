// Folder walking: every file below a folder, at any depth, collected and handed on one by one.
#pragma once

#include "core/common/modRelativePaths.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

// Modes of QueueFolder.
inline constexpr std::int16_t kQueueMode = 0;
inline constexpr std::int16_t kFavouritesMode = -1;

// Appends every file below the folder to the list, depth first in the platform's listing order,
// and returns how many it found. Links to folders (junctions, symbolic links) are not followed.
std::int32_t CollectFiles(std::wstring_view folder, std::vector<std::wstring>& files);

// Queue mode: each file is tested and queued into the main window's run lists; the first refusal
// shows its message, empties both lists and ends the walk. Favourites mode: each file not yet a
// favourite (by its path or its relative form) is added to the favourites list, in the form the
// path mode asks for; one already there says so and is skipped; a file without that form ends the
// walk with the error. A folder without files says so.
std::expected<void, RelativePathError> QueueFolder(std::wstring_view folder, std::int16_t mode);

// Adds the entry to the favourites list; refused, and the list left alone, when the favourites
// file's code page cannot hold it.
std::expected<void, RelativePathError> AddStorableFavourite(std::wstring_view entry);
