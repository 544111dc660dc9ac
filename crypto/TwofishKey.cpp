// The Twofish key schedule (Twofish paper, sections 4.3 and 4.4), extended to one 64-bit key word.
#include "crypto/TwofishKey.h"

#include "crypto/Bytes.h"
#include "crypto/SecureWipe.h"
#include "crypto/TwofishTables.h"

#include <bit>
#include <cstdlib>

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
constexpr const std::array<std::uint8_t, 256>* kStage[4][4] = {
    {&kQ0, &kQ0, &kQ1, &kQ1}, // stage 1, key word L0
    {&kQ0, &kQ1, &kQ0, &kQ1}, // stage 2, key word L1
    {&kQ1, &kQ1, &kQ0, &kQ0}, // stage 3, key word L2
    {&kQ1, &kQ0, &kQ0, &kQ1}, // stage 4, key word L3
};

constexpr std::uint8_t ByteOf(std::uint32_t word, int j) {
    return static_cast<std::uint8_t>(word >> (8 * j));
}

// Byte position J of h before the MDS step, for a key list of K words. Key size and position are
// template arguments so that the table addresses are constants: the g tables run this 1,024 times.
template <int K, int J> std::uint8_t HChain(std::uint8_t x, const std::uint8_t (&listBytes)[4][4]) {
    if constexpr (K >= 4) {
        x = static_cast<std::uint8_t>((*kStage[3][J])[x] ^ listBytes[3][J]);
    }
    if constexpr (K >= 3) {
        x = static_cast<std::uint8_t>((*kStage[2][J])[x] ^ listBytes[2][J]);
    }
    if constexpr (K >= 2) {
        x = static_cast<std::uint8_t>((*kStage[1][J])[x] ^ listBytes[1][J]);
    }
    return static_cast<std::uint8_t>((*kStage[0][J])[x] ^ listBytes[0][J]);
}

template <int K> void SplitBytes(const std::uint32_t* list, std::uint8_t (&bytes)[4][4]) {
    for (int stage = 0; stage < K; ++stage) {
        for (int j = 0; j < 4; ++j) {
            bytes[stage][j] = ByteOf(list[stage], j);
        }
    }
}

// Inlined: the compiler otherwise passes the key bytes by value to 40 calls per key.
template <int K>
[[gnu::always_inline]] inline std::uint32_t H(const MdsTables& mds, std::uint32_t x,
                                              const std::uint8_t (&listBytes)[4][4]) {
    return mds[0][HChain<K, 0>(ByteOf(x, 0), listBytes)] ^
           mds[1][HChain<K, 1>(ByteOf(x, 1), listBytes)] ^
           mds[2][HChain<K, 2>(ByteOf(x, 2), listBytes)] ^
           mds[3][HChain<K, 3>(ByteOf(x, 3), listBytes)];
}

// Column c of the Reed-Solomon matrix times every byte, the four products packed as a word.
using RsTables = std::array<std::array<std::uint32_t, 256>, 8>;

RsTables BuildRsTables() {
    RsTables tables{};
    for (int column = 0; column < 8; ++column) {
        for (unsigned x = 0; x < 256; ++x) {
            std::uint32_t word = 0;
            for (int row = 0; row < 4; ++row) {
                const auto product =
                    GfMultiply(kRs[row][column], static_cast<std::uint8_t>(x), kRsPolynomial);
                word |= static_cast<std::uint32_t>(product) << (8 * row);
            }
            tables[static_cast<std::size_t>(column)][x] = word;
        }
    }
    return tables;
}

std::uint32_t ReedSolomon(const std::uint8_t* eightBytes) {
    static const RsTables tables = BuildRsTables();
    std::uint32_t word = 0;
    for (std::size_t column = 0; column < 8; ++column) {
        word ^= tables[column][eightBytes[column]];
    }
    return word;
}

template <int K>
void Schedule(const std::uint32_t* even, const std::uint32_t* odd, const std::uint32_t* sbox,
              KeySchedule& schedule) {
    std::uint8_t evenBytes[4][4] = {};
    std::uint8_t oddBytes[4][4] = {};
    std::uint8_t sboxBytes[4][4] = {};
    SplitBytes<K>(even, evenBytes);
    SplitBytes<K>(odd, oddBytes);
    SplitBytes<K>(sbox, sboxBytes);
    const auto& mds = FusedMds();
    for (std::uint32_t i = 0; i < 20; ++i) {
        const std::uint32_t a = H<K>(mds, 2 * i * kRho, evenBytes);
        const std::uint32_t b = std::rotl(H<K>(mds, (2 * i + 1) * kRho, oddBytes), 8);
        schedule.subkeys[2 * i] = a + b;
        schedule.subkeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
    }
    // The four positions side by side: four independent lookup chains per step.
    for (unsigned x = 0; x < 256; ++x) {
        const auto byte = static_cast<std::uint8_t>(x);
        schedule.g[0][x] = mds[0][HChain<K, 0>(byte, sboxBytes)];
        schedule.g[1][x] = mds[1][HChain<K, 1>(byte, sboxBytes)];
        schedule.g[2][x] = mds[2][HChain<K, 2>(byte, sboxBytes)];
        schedule.g[3][x] = mds[3][HChain<K, 3>(byte, sboxBytes)];
    }
    SecureWipe(evenBytes, sizeof(evenBytes));
    SecureWipe(oddBytes, sizeof(oddBytes));
    SecureWipe(sboxBytes, sizeof(sboxBytes));
}

} // namespace

KeySchedule::~KeySchedule() {
    SecureWipe(this, sizeof(*this));
}

void ScheduleKey(std::span<const std::uint8_t> keyBytes, KeySchedule& schedule) {
    // The key rule gives only these sizes; any other is a programming fault, stopped in release
    // builds too, before a longer key overruns the 32-byte copy below.
    const std::size_t size = keyBytes.size();
    if (size != 4 && size != 8 && size != 16 && size != 24 && size != 32) {
        std::abort();
    }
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

    switch (k) {
    case 1:
        Schedule<1>(even, odd, sbox, schedule);
        break;
    case 2:
        Schedule<2>(even, odd, sbox, schedule);
        break;
    case 3:
        Schedule<3>(even, odd, sbox, schedule);
        break;
    default:
        Schedule<4>(even, odd, sbox, schedule);
        break;
    }

    SecureWipe(key, sizeof(key));
    SecureWipe(even, sizeof(even));
    SecureWipe(odd, sizeof(odd));
    SecureWipe(sbox, sizeof(sbox));
}

} // namespace twofish
