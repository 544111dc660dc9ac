// Removing a processed original, in the program's form: core/files/DestroyFile.h does the work.
// Only the file that was processed is removed, never what a link leads to, and the data of a file
// with other names is left to them.
#pragma once

#include "core/files/FileIo.h"

#include <cstdint>
#include <string_view>

// 0 when the file is gone (a file with more than one name only loses this name); -1 when the name
// no longer leads to the `expected` file unchanged or is a link (then nothing changes), or when a
// step failed (a failure past the cut may leave the file with length 0).
std::int32_t DestroyFile(std::wstring_view path, const FileIdentity& expected);
