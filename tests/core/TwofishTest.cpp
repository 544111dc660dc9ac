// The block cipher against the published values, its tables against their construction, and the
// 64-bit rule against a direct transcription of its formulas.
#include "KatData.h"
#include "KatFile.h"

#include "crypto/TwofishBlock.h"
#include "crypto/TwofishKey.h"
#include "crypto/TwofishTables.h"

#include <gtest/gtest.h>

#include <bit>

using namespace twofish;

namespace {

// Checks the cipher from two sides: results for whole blocks against parsed known answers, and the
// lookup tables and key schedule against small formulas written out again here. Encrypt and
// Decrypt take the block by value and build a new schedule for each call, so the caller's data
// stays unchanged and nothing carries over between calls. The tests that look inside the schedule
// call ScheduleKey themselves and read subkeys and g. The parsed known answers are the one object
// shared between tests, and they are only read.
Bytes Encrypt(const Bytes& key, Bytes block) {
    KeySchedule schedule;
    ScheduleKey(key, schedule);
    EncryptBlock(schedule, block.data());
    return block;
}

// Schedules the key again instead of taking Encrypt's schedule, so a round trip also depends on
// the same key giving the same schedule twice.
Bytes Decrypt(const Bytes& key, Bytes block) {
    KeySchedule schedule;
    ScheduleKey(key, schedule);
    DecryptBlock(schedule, block.data());
    return block;
}

// The text is parsed on the first call; later calls return a reference to the same object, which
// stays valid until the process ends.
const KatFile& Kat() {
    static const KatFile kat = ParseKatFile(kTwofishKatText);
    return kat;
}

} // namespace

TEST(Twofish, PublishedSingleBlocksBothWays) {
    // Without the exact count, a parser that returned no rows would let the loop below pass
    // without a single check.
    ASSERT_EQ(Kat().blocks.size(), 8u);
    for (const auto& row : Kat().blocks) {
        // Each direction is compared with the published row, not with the other direction, so an
        // error that cancels out in a round trip still shows.
        EXPECT_EQ(Encrypt(row.key, row.plain), row.cipher) << "key bytes " << row.key.size();
        EXPECT_EQ(Decrypt(row.key, row.cipher), row.plain) << "key bytes " << row.key.size();
    }
}

TEST(Twofish, PublishedIteratedTable) {
    ASSERT_EQ(Kat().iterations.size(), 9u);
    for (const std::size_t keyBytes : {16u, 24u, 32u}) {
        Bytes key(keyBytes, 0);
        Bytes plain(16, 0);
        // The chain feeds itself: a wrong result in one step changes the key and plaintext of the
        // steps after it. Steps without a published row are therefore still covered by later rows.
        for (int step = 1; step <= 49; ++step) {
            const Bytes cipher = Encrypt(key, plain);
            ASSERT_EQ(Decrypt(key, cipher), plain);
            for (const auto& row : Kat().iterations) {
                if (row.keyBytes == keyBytes && row.step == step) {
                    EXPECT_EQ(cipher, row.cipher) << keyBytes << " bytes, step " << step;
                }
            }
            // The next key is the old plaintext followed by the first keyBytes - 16 bytes of the
            // old key: 0, 8 or 16 bytes, which keeps the length constant. It must be built before
            // plain is overwritten with the cipher text.
            Bytes nextKey(plain);
            nextKey.insert(nextKey.end(), key.begin(),
                           key.begin() + static_cast<long>(keyBytes - 16));
            key = nextKey;
            plain = cipher;
        }
    }
}

// Twofish paper, section 4.3.5: q0 and q1 from their four 4-bit tables each.
TEST(Twofish, PermutationsMatchTheirConstruction) {
    // Indexed by permutation, then by table, then by nibble; each round below uses two
    // neighbouring tables, one for each half of the byte.
    const std::uint8_t t[2][4][16] = {
        {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
         {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
         {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
         {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
        {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
         {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
         {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
         {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}}};
    // Rotates a nibble right by one: 3 gives 1 | 24 = 25, and the mask leaves 9.
    const auto ror4 = [](unsigned x) { return ((x >> 1) | (x << 3)) & 15u; };
    const std::array<std::uint8_t, 256>* literal[2] = {&kQ0, &kQ1};
    for (int which = 0; which < 2; ++which) {
        for (unsigned x = 0; x < 256; ++x) {
            unsigned a = x >> 4, b = x & 15;
            for (int half = 0; half < 2; ++half) {
                const unsigned a1 = a ^ b;
                // Of 8 * a only the lowest bit of a survives the mask, as bit 3.
                const unsigned b1 = (a ^ ror4(b) ^ (8 * a)) & 15;
                a = t[which][2 * half][a1];
                b = t[which][2 * half + 1][b1];
            }
            // The halves swap places at the end. For q0 and x = 0 the first round gives a = 8, b =
            // 14; the second looks up entries 6 and 15, giving a = 9, b = 10, so the result is
            // 0xA9.
            EXPECT_EQ((*literal[which])[x], 16 * b + a) << "q" << which << "[" << x << "]";
        }
    }
}

// The products by 0x5B and 0xEF written with L1 and L2 as in the reference implementation.
TEST(Twofish, MdsColumnsMatchTheShiftForm) {
    const auto l1 = [](unsigned x) { return (x >> 1) ^ ((x & 1) ? 0xB4u : 0u); };
    const auto l2 = [](unsigned x) {
        return (x >> 2) ^ ((x & 2) ? 0xB4u : 0u) ^ ((x & 1) ? 0x5Au : 0u);
    };
    for (unsigned y = 0; y < 256; ++y) {
        // For y = 1, l1 gives 0xB4 and l2 gives 0x5A, so the two products are 0x5B and 0xEF, the
        // constants themselves.
        const unsigned m5b = (y ^ l2(y)) & 0xFF;
        const unsigned mef = (y ^ l1(y) ^ l2(y)) & 0xFF;
        const auto col = [](unsigned r0, unsigned r1, unsigned r2, unsigned r3) {
            // r0 is the lowest byte: column 0 for y = 1 is 0xEFEF5B01.
            return r0 | r1 << 8 | r2 << 16 | r3 << 24;
        };
        const auto b = static_cast<std::uint8_t>(y);
        EXPECT_EQ(MdsColumn(0, b), col(y, m5b, mef, mef));
        EXPECT_EQ(MdsColumn(1, b), col(mef, mef, m5b, y));
        EXPECT_EQ(MdsColumn(2, b), col(m5b, mef, y, mef));
        EXPECT_EQ(MdsColumn(3, b), col(m5b, y, mef, m5b));
    }
}

// The 64-bit rule as its formulas read: h(X, L0) = T0[q0[x0]^l0] ^ T1[q0[x1]^l1] ^ T2[q1[x2]^l2]
// ^ T3[q1[x3]^l3], with T the MDS columns after q1, q0, q1, q0, and S0 the Reed-Solomon code.
TEST(Twofish, SixtyFourBitRuleFollowsItsFormulas) {
    const Bytes key = {0x6D, 0x75, 0x72, 0x76, 0x65, 0x6C, 0x00, 0x00}; // "murvel" and two zeros
    // Reads four key bytes with the lowest first: word(0) is 0x7672756D. The top byte is widened
    // to unsigned before the shift, since a promoted int could be shifted into its sign bit.
    const auto word = [&](int i) {
        return static_cast<std::uint32_t>(key[4 * i]) | key[4 * i + 1] << 8 | key[4 * i + 2] << 16 |
               static_cast<std::uint32_t>(key[4 * i + 3]) << 24;
    };
    const std::uint8_t rs[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                                   {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                                   {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                                   {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};
    std::uint32_t s0 = 0;
    for (int row = 0; row < 4; ++row) {
        std::uint8_t sum = 0;
        for (int c = 0; c < 8; ++c) {
            // Exclusive or is the addition here, so each row of the matrix yields one byte of s0,
            // row 0 the lowest.
            sum ^= GfMultiply(rs[row][c], key[static_cast<std::size_t>(c)], 0x14D);
        }
        s0 |= static_cast<std::uint32_t>(sum) << (8 * row);
    }
    const auto byteOf = [](std::uint32_t w, int j) {
        return static_cast<std::uint8_t>(w >> (8 * j));
    };
    // Takes its tables from the code under test, so it checks how they are combined; their
    // contents are covered by the two tests above.
    const auto h = [&](std::uint32_t x, std::uint32_t l) {
        return MdsColumn(0, kQ1[kQ0[byteOf(x, 0)] ^ byteOf(l, 0)]) ^
               MdsColumn(1, kQ0[kQ0[byteOf(x, 1)] ^ byteOf(l, 1)]) ^
               MdsColumn(2, kQ1[kQ1[byteOf(x, 2)] ^ byteOf(l, 2)]) ^
               MdsColumn(3, kQ0[kQ1[byteOf(x, 3)] ^ byteOf(l, 3)]);
    };

    KeySchedule schedule;
    ScheduleKey(key, schedule);
    for (std::uint32_t i = 0; i < 20; ++i) {
        // The factor repeats a small number in all four bytes: for i = 19, 38 becomes 0x26262626.
        // Twenty rounds give forty subkeys, and the sums wrap modulo 2^32.
        const std::uint32_t a = h(2 * i * 0x01010101u, word(0));
        const std::uint32_t b = std::rotl(h((2 * i + 1) * 0x01010101u, word(1)), 8);
        EXPECT_EQ(schedule.subkeys[2 * i], a + b) << i;
        EXPECT_EQ(schedule.subkeys[2 * i + 1], std::rotl(a + 2 * b, 9)) << i;
    }
    // Steps of 17 visit 0x00, 0x11 and so on up to 0xFF, sixteen values including both ends.
    for (unsigned x = 0; x < 256; x += 17) {
        const std::uint32_t lane = x * 0x01010101u;
        const std::uint32_t g =
            schedule.g[0][x] ^ schedule.g[1][x] ^ schedule.g[2][x] ^ schedule.g[3][x];
        EXPECT_EQ(g, h(lane, s0)) << x;
    }
}

TEST(Twofish, SixtyFourBitRuleDiffersFromZeroPaddedPublishedTwofish) {
    const Bytes key8 = {'s', 'e', 'c', 'r', 'e', 't', 0, 0};
    Bytes key16 = key8;
    key16.resize(16, 0);
    const Bytes plain(16, 0x42);
    const Bytes rule = Encrypt(key8, plain);
    // If eight-byte keys were simply padded to sixteen, these two cipher texts would be equal.
    EXPECT_NE(rule, Encrypt(key16, plain));
    // A cipher that left the block unchanged would also pass the round trip below.
    EXPECT_NE(rule, plain);
    EXPECT_EQ(Decrypt(key8, rule), plain);
}

// Four-byte keys have no published schedule: they are the same four bytes zero-padded to eight.
TEST(Twofish, FourByteKeysScheduleAsTheirZeroPaddedEightBytes) {
    const Bytes key4 = {'a', 'b', 'c', 0};
    const Bytes key8 = {'a', 'b', 'c', 0, 0, 0, 0, 0};
    const Bytes plain(16, 0x17);
    EXPECT_EQ(Encrypt(key4, plain), Encrypt(key8, plain));
    // Changing one key byte must change the result; otherwise the equality above would also hold
    // if the key were ignored.
    EXPECT_NE(Encrypt(key4, plain), Encrypt(Bytes{'a', 'b', 'd', 0}, plain));
}

TEST(Twofish, KeyStateIsReplacedWhole) {
    KeySchedule reused;
    ScheduleKey(Bytes(32, 0xAA), reused);
    // The short key follows a 32-byte one, so parts of the longer key's state that were not
    // overwritten would differ from the fresh schedule.
    ScheduleKey(Bytes{'x', 'y', 0, 0}, reused);
    KeySchedule fresh;
    ScheduleKey(Bytes{'x', 'y', 0, 0}, fresh);
    EXPECT_EQ(reused.subkeys, fresh.subkeys);
    EXPECT_EQ(reused.g, fresh.g);
}

// Release builds too: a key of a length the rule never gives stops the process before it is read.
TEST(TwofishDeathTest, KeyLengthsOutsideTheRuleStopTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An empty key, a length between 8 and 16, and one byte more than 32. Each call runs in a
    // child process, so its end does not stop the loop.
    for (const std::size_t length : {std::size_t{0}, std::size_t{12}, std::size_t{33}}) {
        KeySchedule schedule;
        EXPECT_DEATH(ScheduleKey(Bytes(length, 0x41), schedule), "") << length;
    }
}
