// Platform-independent pieces of the file layer.
#include "core/files/FileIo.h"

#include "core/common/Random.h"

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.file == b.file;
}

bool SameFileUnchanged(const FileIdentity& a, const FileIdentity& b) {
    return SameFile(a, b) && a.size == b.size && a.modified.seconds == b.modified.seconds &&
           a.modified.fraction == b.modified.fraction;
}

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
    std::filesystem::path temporary = destination;
    temporary += suffix;
    return temporary;
}
