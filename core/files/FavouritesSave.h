// Saving the favourites file like every other output: written into a private temporary beside it,
// flushed and moved over the old one, so that a save that fails (a full disk, a file the user made
// read-only) leaves the old list whole, byte for byte.
#pragma once

#include "core/common/Error.h"

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

// Writes the entries anew; with none, deletes the file, a file that cannot be deleted (or is not
// there) being no failure. The error names the file and the platform's reason.
std::expected<void, Error> SaveFavouritesFile(const std::filesystem::path& file,
                                              const std::vector<std::wstring>& entries);
