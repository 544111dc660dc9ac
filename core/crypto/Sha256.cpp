// SHA-256 after FIPS 180-4: constants of section 4.2.2, initial value of 5.3.3, rounds of 6.2.2.
#include "core/crypto/Sha256.h"

#include "core/crypto/SecureWipe.h"

#include <algorithm>
#include <bit>

namespace {

// Computes a digest over data that arrives in pieces of any size. Update compresses whole 64-byte
// blocks straight from the caller's data and keeps the remainder in m_block, counted by m_filled,
// which stays below 64 between calls. Compress folds one block into m_state. Final sends the
// padding through Update, writes the state out big-endian and restarts, so one object can serve
// several messages in turn.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> kInitial = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

std::uint32_t LoadBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

} // namespace

Sha256::Sha256() : m_state(kInitial) {}

Sha256::~Sha256() {
    SecureWipe(m_block.data(), m_block.size());
    SecureWipe(m_state.data(), sizeof m_state);
}

void Sha256::Restart() {
    // The state needs no wipe of its own here, since the initial value overwrites it.
    SecureWipe(m_block.data(), m_block.size());
    m_state = kInitial;
    m_filled = 0;
    m_length = 0;
}

void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t) {
        w[t] = LoadBe32(block + 4 * t);
    }
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 =
            std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 =
            std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = m_state;
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choose + kRound[t] + w[t];
        const std::uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) {
        // Added to the old state, not stored over it: this chains each block to those before it.
        m_state[i] += worked[i];
    }
    // The schedule's first sixteen words are the block itself.
    SecureWipe(w.data(), sizeof w);
}

void Sha256::Update(std::span<const std::uint8_t> data) {
    m_length += data.size();
    std::size_t used = 0;
    if (m_filled > 0) {
        // With 60 bytes held and 10 arriving, 4 complete the block, which is compressed, and the
        // other 6 are stored at the end.
        const std::size_t take = std::min(data.size(), m_block.size() - m_filled);
        std::copy_n(data.begin(), take, m_block.begin() + static_cast<std::ptrdiff_t>(m_filled));
        m_filled += take;
        used = take;
        if (m_filled < m_block.size()) {
            return;
        }
        Compress(m_block.data());
        m_filled = 0;
    }
    // The subtraction cannot wrap, because used never exceeds the size of the data.
    for (; data.size() - used >= m_block.size(); used += m_block.size()) {
        Compress(data.data() + used);
    }
    std::copy(data.begin() + static_cast<std::ptrdiff_t>(used), data.end(), m_block.begin());
    m_filled = data.size() - used;
}

Sha256::Digest Sha256::Final() {
    // Taken before the padding goes in, because Update adds the tail to m_length as well.
    const std::uint64_t bits = m_length * 8;
    // Padding of section 5.1.1: a one bit, zeros up to 56 bytes of a block, the length in bits.
    std::array<std::uint8_t, 72> tail{};
    tail[0] = 0x80;
    // The tail has to end on a block boundary. With 3 bytes held there are 52 zeros, and 3 + 1 +
    // 52 + 8 = 64. With 56 held the length no longer fits, so 63 zeros run into a second block: 56
    // + 1 + 63 + 8 = 128. That is the longest tail, 72 bytes.
    const std::size_t zeros = (m_filled < 56 ? 56 - m_filled : 120 - m_filled) - 1;
    for (std::size_t i = 0; i < 8; ++i) {
        tail[1 + zeros + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    Update(std::span<const std::uint8_t>(tail.data(), 1 + zeros + 8));

    Digest digest{};
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            digest[4 * i + j] = static_cast<std::uint8_t>(m_state[i] >> (24 - 8 * j));
        }
    }
    Restart();
    return digest;
}
