// The file layer's Windows-only part: the identity of a file the caller holds open, for the
// Windows parts that must act on exactly the file they checked.
#pragma once

#include "core/files/FileIo.h"

#include <optional>

#include <windows.h>

// Empty when the handle cannot be queried or is a folder.
std::optional<FileIdentity> IdentityOfHandle(HANDLE file);
