// Twofish key state and key schedule: round subkeys and the key-dependent g tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace twofish {

struct KeySchedule {
    std::array<std::uint32_t, 40> subkeys; // K0..K3 input, K4..K7 output whitening, K8..K39 rounds
    // g(X) = g[0][x0] ^ g[1][x1] ^ g[2][x2] ^ g[3][x3]: the S-boxes fused with the MDS columns.
    std::array<std::array<std::uint32_t, 256>, 4> g;

    KeySchedule() = default;
    KeySchedule(const KeySchedule&) = delete;
    KeySchedule& operator=(const KeySchedule&) = delete;
    ~KeySchedule();
};

// Key bytes of length 4, 8, 16, 24 or 32. 16, 24 and 32 bytes are published Twofish. 8 bytes are
// scheduled with one 64-bit key word (k = 1): the published h with only its outermost stage.
// 4 bytes (pass phrases of one to four characters) have no published schedule: they are padded
// with zero bytes to 8 and scheduled as 8 bytes, so the result depends on those four bytes alone.
// Any other length aborts the process.
void ScheduleKey(std::span<const std::uint8_t> keyBytes, KeySchedule& schedule);

} // namespace twofish
