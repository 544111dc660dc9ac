// The CBC loops: words stay in registers from block to block.
#include "crypto/Cbc.h"

#include "crypto/Bytes.h"
#include "crypto/TwofishBlock.h"

#include <cassert>

// Encrypts and decrypts whole 16-byte blocks in place in CBC mode. Both loops take up the chain
// from m_chain and leave the last ciphertext block there, so data may come in several calls if
// they keep its order and each length is a multiple of 16.
void CbcEncryptor::Process(std::span<std::uint8_t> data) {
    assert(data.size() % 16 == 0);
    std::uint32_t r[4] = {m_chain[0], m_chain[1], m_chain[2], m_chain[3]};
    for (std::size_t offset = 0; offset < data.size(); offset += 16) {
        std::uint8_t* block = data.data() + offset;
        for (int i = 0; i < 4; ++i) {
            r[i] ^= LoadLe32(block + 4 * i);
        }
        twofish::EncryptWords(m_key, r);
        for (int i = 0; i < 4; ++i) {
            StoreLe32(block + 4 * i, r[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        m_chain[i] = r[i];
    }
}

void CbcDecryptor::Process(std::span<std::uint8_t> data) {
    assert(data.size() % 16 == 0);
    for (std::size_t offset = 0; offset < data.size(); offset += 16) {
        std::uint8_t* block = data.data() + offset;
        std::uint32_t cipher[4];
        std::uint32_t r[4];
        for (int i = 0; i < 4; ++i) {
            cipher[i] = LoadLe32(block + 4 * i);
            // The ciphertext is kept aside because the store below overwrites it, and the next
            // block is XORed with it.
            r[i] = cipher[i];
        }
        twofish::DecryptWords(m_key, r);
        for (int i = 0; i < 4; ++i) {
            StoreLe32(block + 4 * i, r[i] ^ m_chain[i]);
            m_chain[i] = cipher[i];
        }
    }
}
