// Folder walking: every file below a folder, at any depth, collected and handed on one by one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Modes of QueueFolder.
inline constexpr std::int16_t kQueueMode = 0;

// Appends every file below the folder to the list, depth first in the platform's listing order,
// and returns how many it found. Links to folders (junctions, symbolic links) are not followed.
std::int32_t CollectFiles(std::wstring_view folder, std::vector<std::wstring>& files);

// Queue mode: each file is tested and queued into the main window's run lists; the first refusal
// shows its message, empties both lists and ends the walk. A folder without files says so.
void QueueFolder(std::wstring_view folder, std::int16_t mode);
