// The system's own calls on an open file, so that what is changed is exactly the file a handle
// holds, whatever its name leads to meanwhile: an output marked for deletion while it is written
// (the system removes it when its last handle closes, so a process killed meanwhile leaves no part
// of it behind), moved in under its name, and a file's attributes.
#pragma once

#include <filesystem>

#include <windows.h>

// Sets or clears the file's deletion at its last close. The last error tells why it failed.
bool MarkForDeletion(HANDLE file, bool deleteOnClose);

// Moves the open file under `destination` (replacing a file there only when told), mark and all.
// The last error tells why it failed: ERROR_ALREADY_EXISTS for a file kept under the name.
bool MoveOpenFile(HANDLE file, const std::filesystem::path& destination, bool replace);

// Gives the file these attributes (those a program may set; none at all is FILE_ATTRIBUTE_NORMAL).
// The handle needs FILE_WRITE_ATTRIBUTES. The last error tells why it failed.
bool SetOpenFileAttributes(HANDLE file, DWORD attributes);
