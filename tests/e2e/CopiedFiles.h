// Files put on the clipboard as the file manager's Copy puts them, for the windows that take a
// paste of files (Ctrl+V) as a drop.
#pragma once

#include <filesystem>
#include <vector>

// The clipboard then holds a drop handle of the files' wide paths (CF_HDROP) and the drop effect
// "copy" ("Preferred DropEffect"), and nothing else.
void CopyFilesToClipboard(const std::vector<std::filesystem::path>& files);
