// Removing a processed original: cut to length zero with write-through, flushed, then deleted.
#pragma once

#include <cstdint>
#include <string_view>

// -1 when any step failed (a failed flush or delete leaves the file with length 0); 0 otherwise.
std::int32_t DestroyFile(std::wstring_view path);
