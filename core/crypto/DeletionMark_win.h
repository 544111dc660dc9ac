// An output marked for deletion while it is written: the system removes it when its last handle
// closes, so a process killed meanwhile (no handler runs then) leaves no part of it behind.
#pragma once

#include <filesystem>

#include <windows.h>

// Sets or clears the file's deletion at its last close. The last error tells why it failed.
bool MarkForDeletion(HANDLE file, bool deleteOnClose);

// Moves the open file under `destination` (replacing a file there only when told), mark and all.
// The last error tells why it failed: ERROR_ALREADY_EXISTS for a file kept under the name.
bool MoveOpenFile(HANDLE file, const std::filesystem::path& destination, bool replace);
