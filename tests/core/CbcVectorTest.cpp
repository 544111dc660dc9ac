// The chaining against Twofish-CBC answers from outside libraries (data/twofish-cbc.txt), in one
// call and in one call per block, so that both the zero start and the carried vector are checked.
#include "CbcData.h"
#include "KatFile.h"

#include "crypto/Cbc.h"
#include "crypto/TwofishKey.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The text is parsed on the first call only; later calls from any test get a reference to the same
// rows, which last until the program ends.
const std::vector<KatBlock>& Vectors() {
    static const std::vector<KatBlock> rows = ParseKatFile(kTwofishCbcText).blocks;
    return rows;
}

// Process works in place, so `data` is taken by value and the caller's row stays unchanged. A new
// Cipher for each call means that no chaining state is left from an earlier row.
template <class Cipher> Bytes Whole(const Bytes& key, Bytes data) {
    twofish::KeySchedule schedule;
    twofish::ScheduleKey(key, schedule);
    Cipher(schedule).Process(data);
    return data;
}

// One Cipher serves all the calls, so each block after the first depends on the vector kept from
// the call before. 48 bytes make three calls, at offsets 0, 16 and 32; empty data makes none. The
// size must be a multiple of 16.
template <class Cipher> Bytes BlockByBlock(const Bytes& key, Bytes data) {
    twofish::KeySchedule schedule;
    twofish::ScheduleKey(key, schedule);
    Cipher cipher(schedule);
    for (std::size_t offset = 0; offset < data.size(); offset += 16) {
        cipher.Process(std::span<std::uint8_t>(data).subspan(offset, 16));
    }
    return data;
}

} // namespace

// Guards the two tests below against passing on missing rows. Comparing sets fails on an absent
// size as well as on an unexpected one, while repeated sizes count once: 3 key sizes times 5
// lengths make 15 pairs.
TEST(CbcVectors, HoldZeroToFourBlocksForEveryPublishedKeySize) {
    std::set<std::pair<std::size_t, std::size_t>> held;
    for (const auto& row : Vectors()) {
        EXPECT_EQ(row.plain.size(), row.cipher.size());
        held.insert({row.key.size(), row.plain.size()});
    }
    std::set<std::pair<std::size_t, std::size_t>> wanted;
    for (const std::size_t keyBytes : {16u, 24u, 32u}) {
        for (std::size_t blocks = 0; blocks <= 4; ++blocks) {
            wanted.insert({keyBytes, 16 * blocks});
        }
    }
    EXPECT_EQ(held, wanted);
}

TEST(CbcVectors, EncryptionGivesTheOutsideAnswers) {
    for (const auto& row : Vectors()) {
        SCOPED_TRACE(::testing::Message()
                     << row.key.size() << "-byte key, " << row.plain.size() / 16 << " blocks");
        EXPECT_EQ(Whole<CbcEncryptor>(row.key, row.plain), row.cipher);
        // Rows of two or more blocks can fail here although the whole call passes, which points to
        // the vector carried between calls.
        EXPECT_EQ(BlockByBlock<CbcEncryptor>(row.key, row.plain), row.cipher);
    }
}

// Decryption starts from the file's cipher data, not from this program's own encryption, so a
// mistake made alike in both directions cannot cancel out.
TEST(CbcVectors, DecryptionGivesThePlainDataBack) {
    for (const auto& row : Vectors()) {
        SCOPED_TRACE(::testing::Message()
                     << row.key.size() << "-byte key, " << row.plain.size() / 16 << " blocks");
        EXPECT_EQ(Whole<CbcDecryptor>(row.key, row.cipher), row.plain);
        EXPECT_EQ(BlockByBlock<CbcDecryptor>(row.key, row.cipher), row.plain);
    }
}
