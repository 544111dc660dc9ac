// The file layer's Linux-only part: the identity of a file the caller holds open, for the parts
// that must act on exactly the file they checked.
#pragma once

#include "core/crypto/FileIo.h"

#include <optional>

// Empty when the descriptor cannot be queried or is not a regular file.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);
