// The refusal tests an item passes before it is queued, shared by the command line and the folder
// walk, and the message texts of the refusals.
#pragma once

#include "settings/SettingsSchema.h"

#include <optional>
#include <string>
#include <string_view>

// An empty file that is not a folder, or (delete option "1") a file another process holds open.
std::optional<std::wstring> EmptyOrInUseRefusal(std::wstring_view item,
                                                StoredFlag deleteOption);

// With the delete option "0": the file decrypting the item would write (the item without its
// extension), or the container encrypting it would write (the item with ".zyr"), already exists.
std::optional<std::wstring> OutputExistsRefusal(std::wstring_view item,
                                                StoredFlag deleteOption);

// Title of every refusal message.
std::wstring RefusalTitle();
