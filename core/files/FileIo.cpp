// Platform-independent pieces of the file layer.
#include "core/files/FileIo.h"

#include "core/common/Random.h"

#include <cstdint>
#include <string>
#include <type_traits>

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.file == b.file;
}

bool SameFileUnchanged(const FileIdentity& a, const FileIdentity& b) {
    return SameFile(a, b) && a.size == b.size && a.modified.seconds == b.modified.seconds &&
           a.modified.fraction == b.modified.fraction;
}

namespace {

// The longest name a folder entry can have: 255 bytes on Linux, 255 UTF-16 units on Windows.
constexpr std::size_t kNameLimit = 255;

// Whether `unit` begins a character of the platform's encoding of names (UTF-8 on Linux, UTF-16 on
// Windows), so that a name cut before it is still whole characters.
bool StartsACharacter(std::filesystem::path::value_type unit) {
    using Unit = std::filesystem::path::value_type;
    const auto value = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
    if constexpr (sizeof(Unit) == 1) {
        return (value & 0xC0) != 0x80; // not a continuation byte
    } else {
        return value < 0xDC00 || value > 0xDFFF; // not the second half of a surrogate pair
    }
}

} // namespace

std::filesystem::path TemporaryNameFor(const std::filesystem::path& destination) {
    std::uint8_t random[4];
    FillRandom(random);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix = ".~";
    for (const std::uint8_t b : random) {
        suffix += kHex[b >> 4];
        suffix += kHex[b & 15];
    }
    suffix += ".tmp";
    // A destination whose name is at or near the limit would leave no room for the suffix: the
    // temporary takes as much of the name as fits, cut between characters.
    auto name = destination.filename().native();
    if (name.size() + suffix.size() > kNameLimit) {
        std::size_t kept = kNameLimit - suffix.size();
        while (kept > 0 && !StartsACharacter(name[kept])) {
            --kept;
        }
        name.resize(kept);
    }
    name.append(suffix.begin(), suffix.end());
    return destination.parent_path() / name;
}
