// Published Twofish encryption and decryption of one 16-byte block (Twofish paper, section 4.1).
#pragma once

#include "core/crypto/Bytes.h"
#include "core/crypto/TwofishKey.h"

#include <bit>
#include <cstdint>

namespace twofish {

// An optimisation barrier: the compiler must compute the value as written. The round sums below
// are grouped so that the half of the round whose word is ready first takes in its subkey while the
// other half's table lookups are still under way; left free, the compiler regroups the sums and
// the subkey addition lands on the slower half, a cycle longer per round on both 32- and 64-bit
// x86.
inline std::uint32_t OptimisationBarrier(std::uint32_t x) {
    asm("" : "+r"(x));
    return x;
}

// Inline so the CBC loops keep the four words in registers across blocks.
inline std::uint32_t G(const KeySchedule& key, std::uint32_t x) {
    return key.g[0][x & 0xFF] ^ key.g[1][(x >> 8) & 0xFF] ^ key.g[2][(x >> 16) & 0xFF] ^
           key.g[3][x >> 24];
}

// g(ROL(x, 8)) without the rotation: byte i of x lands in position i + 1.
inline std::uint32_t GRotated(const KeySchedule& key, std::uint32_t x) {
    return key.g[1][x & 0xFF] ^ key.g[2][(x >> 8) & 0xFF] ^ key.g[3][(x >> 16) & 0xFF] ^
           key.g[0][x >> 24];
}

// Encrypts words r[0..3] (block bytes 0-3 are r[0]); two rounds per pass, the swaps folded away.
// The rotation of d comes before its XOR, so d (and the lookups of its word) is ready before c.
inline void EncryptWords(const KeySchedule& key, std::uint32_t r[4]) {
    const std::uint32_t* k = key.subkeys.data();
    std::uint32_t a = r[0] ^ k[0];
    std::uint32_t b = r[1] ^ k[1];
    std::uint32_t c = r[2] ^ k[2];
    std::uint32_t d = r[3] ^ k[3];
#pragma GCC unroll 8
    for (int round = 0; round < 16; round += 2) {
        const std::uint32_t* rk = k + 8 + 2 * round;
        std::uint32_t t1 = GRotated(key, b);
        std::uint32_t u0 = OptimisationBarrier(t1 + rk[0]);
        std::uint32_t u1 = OptimisationBarrier(2 * t1 + rk[1]);
        std::uint32_t t0 = G(key, a);
        c = std::rotr(c ^ (u0 + t0), 1);
        d = std::rotl(d, 1) ^ (u1 + t0);
        t1 = GRotated(key, d);
        u0 = OptimisationBarrier(t1 + rk[2]);
        u1 = OptimisationBarrier(2 * t1 + rk[3]);
        t0 = G(key, c);
        a = std::rotr(a ^ (u0 + t0), 1);
        b = std::rotl(b, 1) ^ (u1 + t0);
    }
    r[0] = c ^ k[4];
    r[1] = d ^ k[5];
    r[2] = a ^ k[6];
    r[3] = b ^ k[7];
}

// Here c and a take their rotation before the XOR and are the words ready first.
inline void DecryptWords(const KeySchedule& key, std::uint32_t r[4]) {
    const std::uint32_t* k = key.subkeys.data();
    std::uint32_t c = r[0] ^ k[4];
    std::uint32_t d = r[1] ^ k[5];
    std::uint32_t a = r[2] ^ k[6];
    std::uint32_t b = r[3] ^ k[7];
#pragma GCC unroll 8
    for (int round = 14; round >= 0; round -= 2) {
        const std::uint32_t* rk = k + 8 + 2 * round;
        std::uint32_t t0 = G(key, c);
        std::uint32_t u0 = OptimisationBarrier(t0 + rk[2]);
        std::uint32_t u1 = OptimisationBarrier(t0 + rk[3]);
        std::uint32_t t1 = GRotated(key, d);
        a = std::rotl(a, 1) ^ (u0 + t1);
        b = std::rotr(b ^ (u1 + 2 * t1), 1);
        t0 = G(key, a);
        u0 = OptimisationBarrier(t0 + rk[0]);
        u1 = OptimisationBarrier(t0 + rk[1]);
        t1 = GRotated(key, b);
        c = std::rotl(c, 1) ^ (u0 + t1);
        d = std::rotr(d ^ (u1 + 2 * t1), 1);
    }
    r[0] = a ^ k[0];
    r[1] = b ^ k[1];
    r[2] = c ^ k[2];
    r[3] = d ^ k[3];
}

// Decrypts the words of N independent blocks, their rounds side by side: one round of every block
// before the next round of any, so that while one block's table lookups are under way the others'
// go ahead. A single block spends most of its time waiting for its lookups; four side by side run
// at about twice one block's rate, on 32- and 64-bit x86 alike. The sums are left to the compiler
// here: with four blocks to choose from it schedules better than the grouping above.
template <int N>
inline void DecryptWordsSideBySide(const KeySchedule& key, std::uint32_t (&r)[N][4]) {
    const std::uint32_t* k = key.subkeys.data();
    std::uint32_t a[N];
    std::uint32_t b[N];
    std::uint32_t c[N];
    std::uint32_t d[N];
    for (int j = 0; j < N; ++j) {
        c[j] = r[j][0] ^ k[4];
        d[j] = r[j][1] ^ k[5];
        a[j] = r[j][2] ^ k[6];
        b[j] = r[j][3] ^ k[7];
    }
#pragma GCC unroll 8
    for (int round = 14; round >= 0; round -= 2) {
        const std::uint32_t* rk = k + 8 + 2 * round;
        for (int j = 0; j < N; ++j) {
            const std::uint32_t t0 = G(key, c[j]);
            const std::uint32_t t1 = GRotated(key, d[j]);
            a[j] = std::rotl(a[j], 1) ^ (t0 + t1 + rk[2]);
            b[j] = std::rotr(b[j] ^ (t0 + 2 * t1 + rk[3]), 1);
        }
        for (int j = 0; j < N; ++j) {
            const std::uint32_t t0 = G(key, a[j]);
            const std::uint32_t t1 = GRotated(key, b[j]);
            c[j] = std::rotl(c[j], 1) ^ (t0 + t1 + rk[0]);
            d[j] = std::rotr(d[j] ^ (t0 + 2 * t1 + rk[1]), 1);
        }
    }
    for (int j = 0; j < N; ++j) {
        r[j][0] = a[j] ^ k[0];
        r[j][1] = b[j] ^ k[1];
        r[j][2] = c[j] ^ k[2];
        r[j][3] = d[j] ^ k[3];
    }
}

inline void EncryptBlock(const KeySchedule& key, std::uint8_t* block) {
    std::uint32_t r[4] = {LoadLe32(block), LoadLe32(block + 4), LoadLe32(block + 8),
                          LoadLe32(block + 12)};
    EncryptWords(key, r);
    for (int i = 0; i < 4; ++i) {
        StoreLe32(block + 4 * i, r[i]);
    }
}

inline void DecryptBlock(const KeySchedule& key, std::uint8_t* block) {
    std::uint32_t r[4] = {LoadLe32(block), LoadLe32(block + 4), LoadLe32(block + 8),
                          LoadLe32(block + 12)};
    DecryptWords(key, r);
    for (int i = 0; i < 4; ++i) {
        StoreLe32(block + 4 * i, r[i]);
    }
}

} // namespace twofish
