// The CBC loops: words stay in registers from block to block.
#include "core/crypto/Cbc.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/TwofishBlock.h"

#include "core/files/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Every caller hands over whole blocks; a partial one is a programming fault that release builds
// must stop as well, before a block is read or written past the end of the span.
void RequireWholeBlocks(std::span<const std::uint8_t> data) {
    if (data.size() % 16 != 0) {
        std::abort();
    }
}

} // namespace

void CbcEncryptor::Process(std::span<std::uint8_t> data) {
    RequireWholeBlocks(data);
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

namespace {

// A span is cut into several parts per thread, handed out as threads come free: a thread that
// the system runs late (the machine is shared, or a file's reading and writing hold a core) then
// holds up the call by one small part rather than by a whole share.
constexpr std::size_t kPartsPerWorker = 8;
// Parts smaller than this are not worth handing out.
constexpr std::size_t kMinBytesPerPart = 32 * 1024;

// Blocks are decrypted four side by side (CBC decryption's blocks are independent of each other),
// the rest one by one. The loops store the chaining vector after every group: the byte stores into
// the span may alias it, and keeping it in registers instead costs spills that slow them more.
constexpr std::size_t kSideBySide = 4;

void DecryptSerial(const twofish::KeySchedule& key, std::uint32_t chain[4],
                   std::span<std::uint8_t> data) {
    constexpr std::size_t kGroupBytes = 16 * kSideBySide;
    std::size_t offset = 0;
    for (; data.size() - offset >= kGroupBytes; offset += kGroupBytes) {
        std::uint8_t* group = data.data() + offset;
        std::uint32_t r[kSideBySide][4];
        for (std::size_t j = 0; j < kSideBySide; ++j) {
            for (int i = 0; i < 4; ++i) {
                r[j][i] = LoadLe32(group + 16 * j + 4 * i);
            }
        }
        std::uint32_t last[4];
        for (int i = 0; i < 4; ++i) {
            last[i] = r[kSideBySide - 1][i];
        }
        twofish::DecryptWordsSideBySide(key, r);
        // From the last block back, so that each block's predecessor is still ciphertext.
        for (std::size_t j = kSideBySide - 1; j > 0; --j) {
            std::uint8_t* block = group + 16 * j;
            for (int i = 0; i < 4; ++i) {
                StoreLe32(block + 4 * i, r[j][i] ^ LoadLe32(block - 16 + 4 * i));
            }
        }
        for (int i = 0; i < 4; ++i) {
            StoreLe32(group + 4 * i, r[0][i] ^ chain[i]);
            chain[i] = last[i];
        }
    }
    for (; offset < data.size(); offset += 16) {
        std::uint8_t* block = data.data() + offset;
        std::uint32_t cipher[4];
        std::uint32_t r[4];
        for (int i = 0; i < 4; ++i) {
            cipher[i] = LoadLe32(block + 4 * i);
            r[i] = cipher[i];
        }
        twofish::DecryptWords(key, r);
        for (int i = 0; i < 4; ++i) {
            StoreLe32(block + 4 * i, r[i] ^ chain[i]);
            chain[i] = cipher[i];
        }
    }
}

} // namespace

void CbcDecryptor::Process(std::span<std::uint8_t> data, WorkerPool* pool) {
    RequireWholeBlocks(data);
    const std::size_t blocks = data.size() / 16;
    std::size_t parts = pool == nullptr ? 1
                                        : std::min<std::size_t>(pool->Size() * kPartsPerWorker,
                                                                data.size() / kMinBytesPerPart);
    if (parts <= 1) {
        DecryptSerial(m_key, m_chain, data);
        return;
    }
    // Every part starts from the ciphertext block before it: take them all before any is
    // overwritten.
    const std::size_t perPart = (blocks + parts - 1) / parts;
    parts = (blocks + perPart - 1) / perPart;
    std::vector<std::array<std::uint32_t, 4>> chains(parts);
    chains[0] = {m_chain[0], m_chain[1], m_chain[2], m_chain[3]};
    for (std::size_t p = 1; p < parts; ++p) {
        const std::uint8_t* before = data.data() + (p * perPart - 1) * 16;
        for (int i = 0; i < 4; ++i) {
            chains[p][static_cast<std::size_t>(i)] = LoadLe32(before + 4 * i);
        }
    }
    const std::uint8_t* last = data.data() + data.size() - 16;
    for (int i = 0; i < 4; ++i) {
        m_chain[i] = LoadLe32(last + 4 * i);
    }
    pool->Run(parts, [&](std::size_t p) {
        const std::size_t first = p * perPart;
        const std::size_t count = std::min(perPart, blocks - first);
        // On this thread's own stack: the vectors side by side in `chains` share cache lines, and
        // the loop's stores of its vector would pass those lines from core to core.
        std::array<std::uint32_t, 4> chain = chains[p];
        DecryptSerial(m_key, chain.data(), data.subspan(first * 16, count * 16));
    });
}
