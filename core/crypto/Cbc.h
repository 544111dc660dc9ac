// Cipher-block chaining over whole blocks, with the chaining vector carried between calls so that
// a file can be processed in chunks. The vector starts at zero.
#pragma once

#include "core/crypto/TwofishKey.h"

#include <cstdint>
#include <span>

class CbcEncryptor {
  public:
    explicit CbcEncryptor(const twofish::KeySchedule& key) : m_key(key) {}
    // data.size() must be a multiple of 16 (otherwise the process aborts); encrypted in place.
    void Process(std::span<std::uint8_t> data);

  private:
    const twofish::KeySchedule& m_key;
    std::uint32_t m_chain[4] = {};
};

class WorkerPool;

// Unlike encryption, CBC decryption of a block needs only the ciphertext before it, so a large
// span is cut into parts that the pool's threads decrypt side by side, with the same result, and
// each thread works on several blocks at once.
class CbcDecryptor {
  public:
    explicit CbcDecryptor(const twofish::KeySchedule& key) : m_key(key) {}
    // data.size() must be a multiple of 16 (otherwise the process aborts); decrypted in place.
    // Without a pool, serially.
    void Process(std::span<std::uint8_t> data, WorkerPool* pool = nullptr);

  private:
    const twofish::KeySchedule& m_key;
    std::uint32_t m_chain[4] = {};
};
