// Kept apart from <windows.h>, whose EncryptFile macro would rename the engine's operation.
#include "Engine.h"

#include "crypto/clsTwofish.h"

// Each call builds its own cipher object and derives the pass phrase from the text, so calls share
// no state. Errors of the engine are reduced to false or nullopt.
bool SealFile(const std::filesystem::path& source, const std::filesystem::path& destination,
              std::wstring_view passPhrase) {
    clsTwofish cipher;
    return cipher.EncryptFile(source, destination, PassPhrase::FromText(passPhrase)).has_value();
}

std::optional<std::string> OpenContainer(const std::filesystem::path& container,
                                         std::wstring_view passPhrase) {
    clsTwofish cipher;
    std::string plain;
    const auto read = cipher.ReadContainer(
        container, PassPhrase::FromText(passPhrase),
        [&](std::span<const std::uint8_t> bytes) { plain.append(bytes.begin(), bytes.end()); });
    // Whatever was appended before a failure is dropped, so an empty string means empty content.
    if (!read) {
        return std::nullopt;
    }
    return plain;
}
