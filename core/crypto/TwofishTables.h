// The fixed Twofish tables: the permutations q0 and q1 and the MDS columns fused with them.
#pragma once

#include <array>
#include <cstdint>

namespace twofish {

// q0 and q1 as printed with the algorithm (Twofish paper, section 4.3.5); a test rebuilds them
// from the paper's 4-bit tables.
extern const std::array<std::uint8_t, 256> kQ0;
extern const std::array<std::uint8_t, 256> kQ1;

// Multiplication in GF(2^8) modulo the given primitive polynomial (0x169 for MDS, 0x14D for RS).
constexpr std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b, unsigned polynomial) {
    unsigned product = 0;
    unsigned x = a;
    for (unsigned y = b; y != 0; y >>= 1) {
        if ((y & 1u) != 0) {
            product ^= x;
        }
        x <<= 1;
        if ((x & 0x100u) != 0) {
            x ^= polynomial;
        }
    }
    return static_cast<std::uint8_t>(product);
}

// Column j of the MDS matrix times byte y, as a little-endian word (Twofish paper, section 4.2).
std::uint32_t MdsColumn(int j, std::uint8_t y);

// T[j][x] = MdsColumn(j, outer_j[x]) with outer permutations q1, q0, q1, q0 for j = 0..3.
using MdsTables = std::array<std::array<std::uint32_t, 256>, 4>;
const MdsTables& FusedMds();

} // namespace twofish
