// SHA-256 (FIPS 180-4), fed in pieces: the digest that checks an output read back against its data.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    // The block and the state are wiped: they hold plain data, or what is derived from it.
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Update(std::span<const std::uint8_t> data);
    // Ends the message; the object starts over afterwards.
    Digest Final();

  private:
    void Compress(const std::uint8_t* block);
    void Restart();

    std::array<std::uint32_t, 8> m_state{};
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_filled = 0;
    std::uint64_t m_length = 0; // bytes so far
};
