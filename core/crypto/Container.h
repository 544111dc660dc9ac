// The container layout: filler words, stored length, plain bytes, zero tail, all CBC-encrypted.
#pragma once

#include <cstdint>

namespace container {

constexpr std::uint64_t kBlockSize = 16;
constexpr std::uint64_t kHeaderSize = 12; // two filler words and the stored length
constexpr std::uint64_t kMinOverhead = 12;
constexpr std::uint64_t kMaxOverhead = 27;

// The whole container must stay addressable by a signed 32-bit length, as every reader holds it.
constexpr std::uint64_t kMaxContainerLength = 0x7FFFFFF0; // the largest multiple of 16 below 2^31
constexpr std::uint64_t kMaxPlainLength = kMaxContainerLength - kMinOverhead;

// L + 12 rounded up to a multiple of 16.
constexpr std::uint64_t ContainerLength(std::uint64_t plainLength) {
    return (plainLength + kHeaderSize + kBlockSize - 1) / kBlockSize * kBlockSize;
}

// A size that this system could have written: a positive multiple of 16 within the limit.
constexpr bool IsPossibleContainerLength(std::uint64_t length) {
    return length > 0 && length % kBlockSize == 0 && length <= kMaxContainerLength;
}

// The reader's only integrity test: L not negative and 12 <= n - L <= 27.
constexpr bool IsAcceptedLength(std::uint64_t containerLength, std::int32_t storedLength) {
    if (storedLength < 0 || static_cast<std::uint64_t>(storedLength) > containerLength) {
        return false;
    }
    const std::uint64_t overhead = containerLength - static_cast<std::uint64_t>(storedLength);
    return overhead >= kMinOverhead && overhead <= kMaxOverhead;
}

// Writes the 12 header bytes with two fresh random filler words (0 to 2^31 - 1 each).
void WriteHeader(std::uint8_t* header, std::int32_t plainLength);

std::int32_t ReadStoredLength(const std::uint8_t* firstBlock);

} // namespace container
