// The Twofish key schedule (Twofish paper, sections 4.3 and 4.4), extended to one 64-bit key word.
#include "crypto/TwofishKey.h"

#include "crypto/Bytes.h"
#include "crypto/SecureWipe.h"
#include "crypto/TwofishTables.h"

#include <bit>
#include <cassert>

namespace twofish {

namespace {

constexpr unsigned kRsPolynomial = 0x14D;
constexpr std::uint32_t kRho = 0x01010101;

// The Reed-Solomon matrix of the Twofish paper, section 4.3.
constexpr std::uint8_t kRs[4][8] = {
    {0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
    {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
    {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
    {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03},
};

// The permutation each stage of h applies per byte position before XORing in its key word;
// stage s uses key word L[s-1]. The outermost permutations live in the fused MDS tables.
const std::array<std::uint8_t, 256>* const kStage[4][4] = {
    {&kQ0, &kQ0, &kQ1, &kQ1}, // stage 1, key word L0
    {&kQ0, &kQ1, &kQ0, &kQ1}, // stage 2, key word L1
    {&kQ1, &kQ1, &kQ0, &kQ0}, // stage 3, key word L2
    {&kQ1, &kQ0, &kQ0, &kQ1}, // stage 4, key word L3
};

constexpr std::uint8_t ByteOf(std::uint32_t word, int j) {
    return static_cast<std::uint8_t>(word >> (8 * j));
}

// Byte position j of h before the MDS step, for a key list of k words.
std::uint8_t HChain(int j, std::uint8_t x, const std::uint32_t* list, int k) {
    for (int stage = k; stage >= 1; --stage) {
        const auto& q = *kStage[stage - 1][j];
        x = static_cast<std::uint8_t>(q[x] ^ ByteOf(list[stage - 1], j));
    }
    return x;
}

std::uint32_t H(std::uint32_t x, const std::uint32_t* list, int k) {
    const auto& mds = FusedMds();
    std::uint32_t result = 0;
    for (int j = 0; j < 4; ++j) {
        result ^= mds[static_cast<std::size_t>(j)][HChain(j, ByteOf(x, j), list, k)];
    }
    return result;
}

std::uint32_t ReedSolomon(const std::uint8_t* eightBytes) {
    std::uint32_t word = 0;
    for (int row = 0; row < 4; ++row) {
        std::uint8_t sum = 0;
        for (int column = 0; column < 8; ++column) {
            sum ^= GfMultiply(kRs[row][column], eightBytes[column], kRsPolynomial);
        }
        word |= static_cast<std::uint32_t>(sum) << (8 * row);
    }
    return word;
}

} // namespace

KeySchedule::~KeySchedule() { SecureWipe(this, sizeof(*this)); }

void ScheduleKey(std::span<const std::uint8_t> keyBytes, KeySchedule& schedule) {
    assert(keyBytes.size() == 4 || keyBytes.size() == 8 || keyBytes.size() == 16 ||
           keyBytes.size() == 24 || keyBytes.size() == 32);
    std::uint8_t key[32] = {};
    for (std::size_t i = 0; i < keyBytes.size(); ++i) {
        key[i] = keyBytes[i];
    }
    const int k = keyBytes.size() <= 8 ? 1 : static_cast<int>(keyBytes.size() / 8);

    std::uint32_t even[4] = {};
    std::uint32_t odd[4] = {};
    std::uint32_t sbox[4] = {};
    for (int i = 0; i < k; ++i) {
        even[i] = LoadLe32(key + 8 * i);
        odd[i] = LoadLe32(key + 8 * i + 4);
        sbox[k - 1 - i] = ReedSolomon(key + 8 * i);
    }

    for (std::uint32_t i = 0; i < 20; ++i) {
        const std::uint32_t a = H(2 * i * kRho, even, k);
        const std::uint32_t b = std::rotl(H((2 * i + 1) * kRho, odd, k), 8);
        schedule.subkeys[2 * i] = a + b;
        schedule.subkeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
    }

    const auto& mds = FusedMds();
    for (int j = 0; j < 4; ++j) {
        for (unsigned x = 0; x < 256; ++x) {
            const auto chained = HChain(j, static_cast<std::uint8_t>(x), sbox, k);
            schedule.g[static_cast<std::size_t>(j)][x] = mds[static_cast<std::size_t>(j)][chained];
        }
    }

    SecureWipe(key, sizeof(key));
    SecureWipe(even, sizeof(even));
    SecureWipe(odd, sizeof(odd));
    SecureWipe(sbox, sizeof(sbox));
}

} // namespace twofish
