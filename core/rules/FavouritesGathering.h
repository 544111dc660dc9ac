// Which file on disk a favourite entry stands for in the two favourites runs. The file system is
// asked only whether a path exists (a file or a folder), so the rules run natively against a fake.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using PathExists = std::function<bool(std::wstring_view path)>;

// Encryption: the entry, or its name without the last extension when that exists (never for a
// "manifest"); nothing when the result is a container or does not exist.
std::optional<std::wstring> EncryptionItemFor(std::wstring_view entry, const PathExists& exists);

// Decryption: the entry itself when it is an existing container, then the entry followed by
// ".zyr" when that exists; each is classified in this order.
std::vector<std::wstring> DecryptionItemsFor(std::wstring_view entry, const PathExists& exists);
