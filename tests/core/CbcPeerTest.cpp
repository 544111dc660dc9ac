// The chaining against libgcrypt's Twofish-CBC over random keys, lengths and cuts into calls
// (native only: the Windows build has no libgcrypt). A failure names the seed that repeats it.
#include "core/crypto/Cbc.h"
#include "core/crypto/TwofishKey.h"
#include "core/files/WorkerPool.h"

#include <gcrypt.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes GcryptEncrypt(const Bytes& key, Bytes data) {
    static const bool initialised = [] {
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    EXPECT_TRUE(initialised);
    gcry_cipher_hd_t handle = nullptr;
    const int algorithm = key.size() == 16 ? GCRY_CIPHER_TWOFISH128 : GCRY_CIPHER_TWOFISH;
    const std::uint8_t iv[16] = {};
    EXPECT_EQ(gcry_cipher_open(&handle, algorithm, GCRY_CIPHER_MODE_CBC, 0), 0u);
    EXPECT_EQ(gcry_cipher_setkey(handle, key.data(), key.size()), 0u);
    EXPECT_EQ(gcry_cipher_setiv(handle, iv, sizeof(iv)), 0u);
    EXPECT_EQ(gcry_cipher_encrypt(handle, data.data(), data.size(), nullptr, 0), 0u);
    gcry_cipher_close(handle);
    return data;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t size) {
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(rng());
    }
    return bytes;
}

// Cuts the data at random block boundaries and hands each piece to `process` in order.
template <class Process> void InRandomPieces(std::mt19937& rng, Bytes& data, Process process) {
    std::size_t offset = 0;
    while (offset < data.size()) {
        const std::size_t blocks = 1 + rng() % 8;
        const std::size_t size = std::min(16 * blocks, data.size() - offset);
        process(std::span<std::uint8_t>(data).subspan(offset, size));
        offset += size;
    }
}

unsigned FreshSeed() {
    return std::random_device{}();
}

} // namespace

// libgcrypt's Twofish takes 128- and 256-bit keys only; the 192-bit schedule is held by the
// published tables and the CBC vectors.
TEST(CbcPeer, EncryptionAndDecryptionEqualLibgcryptOverRandomKeysLengthsAndCuts) {
    const unsigned seed = FreshSeed();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 200; ++trial) {
        const Bytes key = RandomBytes(rng, rng() % 2 == 0 ? 16 : 32);
        const Bytes plain = RandomBytes(rng, 16 * (rng() % 80));
        const Bytes expected = GcryptEncrypt(key, plain);
        twofish::KeySchedule schedule;
        twofish::ScheduleKey(key, schedule);

        Bytes encrypted = plain;
        CbcEncryptor encryptor(schedule);
        InRandomPieces(rng, encrypted,
                       [&](std::span<std::uint8_t> piece) { encryptor.Process(piece); });
        ASSERT_EQ(encrypted, expected)
            << "trial " << trial << ", " << key.size() << "-byte key, " << plain.size() << " bytes";

        Bytes decrypted = expected;
        CbcDecryptor decryptor(schedule);
        InRandomPieces(rng, decrypted,
                       [&](std::span<std::uint8_t> piece) { decryptor.Process(piece); });
        ASSERT_EQ(decrypted, plain)
            << "trial " << trial << ", " << key.size() << "-byte key, " << plain.size() << " bytes";
    }
}

// Large enough to be shared out over threads, cut in two calls so the carried vector crosses over.
TEST(CbcPeer, ThreadedDecryptionOfLibgcryptsCipherGivesThePlainData) {
    const unsigned seed = FreshSeed();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    WorkerPool pool(4);
    for (int trial = 0; trial < 3; ++trial) {
        const Bytes key = RandomBytes(rng, trial % 2 == 0 ? 16 : 32);
        const std::size_t blocks = 4 * 4096 + rng() % 8192; // 4 parts of 64 KiB and more
        const Bytes plain = RandomBytes(rng, 16 * blocks);
        Bytes data = GcryptEncrypt(key, plain);
        twofish::KeySchedule schedule;
        twofish::ScheduleKey(key, schedule);
        CbcDecryptor decryptor(schedule);
        const std::size_t cut = 16 * (rng() % blocks);
        decryptor.Process(std::span<std::uint8_t>(data).first(cut), &pool);
        decryptor.Process(std::span<std::uint8_t>(data).subspan(cut), &pool);
        EXPECT_EQ(data, plain) << "trial " << trial << ", " << blocks << " blocks cut at " << cut;
    }
}
