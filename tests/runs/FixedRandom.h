// The random source of a test program whose every draw gives the same bytes: byte i of any draw is
// kFixedRandomFirst + i * kFixedRandomStep (modulo 256). FixedRandom.cpp defines FillRandom.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kFixedRandomFirst = 0x5A;
inline constexpr std::uint8_t kFixedRandomStep = 0x25;

// The filler words of every container such a program writes: the first eight bytes of a draw as
// two little-endian words, each with its top bit cleared as the container requires.
inline std::uint32_t FixedFillerWord(int which) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte =
            static_cast<std::uint8_t>(kFixedRandomFirst + kFixedRandomStep * (4 * which + i));
        word |= std::uint32_t{byte} << (8 * i);
    }
    return word & 0x7FFFFFFFu;
}
