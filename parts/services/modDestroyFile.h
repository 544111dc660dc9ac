// Removing a processed original: cut to length zero with write-through, flushed, then deleted. Only
// the file that was processed is removed, and the data of a file with other names is left to them.
#pragma once

#include "core/crypto/FileIo.h"

#include <cstdint>
#include <string_view>

// -1 when any step failed (a failed flush or delete leaves the file with length 0) or the name no
// longer leads to the `expected` file unchanged (then nothing changes); 0 otherwise. A file with
// more than one name only loses this name.
std::int32_t DestroyFile(std::wstring_view path, const FileIdentity& expected);
