// Containers made outside the engine (data/containers.txt, by tools/gen-cbc-vectors.c) for every
// key size of the pass-phrase rule: each decrypts to its plain data and is written again byte for
// byte when the random draws give its filler words.
#include "ContainerData.h"
#include "KatFile.h"
#include "ScriptedRandom.h"

#include "app/Utf8.h"
#include "crypto/PassPhrase.h"
#include "crypto/clsTwofish.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Fixture {
    std::wstring passPhrase;
    std::size_t keyBytes;
    std::uint32_t filler1, filler2;
    Bytes plain, container;
};

const std::vector<Fixture>& Fixtures() {
    static const std::vector<Fixture> fixtures = [] {
        std::vector<Fixture> all;
        for (const auto& cells : TableRows(kContainerText)) {
            EXPECT_EQ(cells.size(), 6u);
            if (cells.size() != 6) {
                continue;
            }
            all.push_back({FromUtf8(cells[0]).value_or(L"?"), std::stoul(cells[1]),
                           static_cast<std::uint32_t>(std::stoul(cells[2], nullptr, 16)),
                           static_cast<std::uint32_t>(std::stoul(cells[3], nullptr, 16)),
                           FromHex(cells[4]), FromHex(cells[5])});
        }
        return all;
    }();
    return fixtures;
}

Bytes FillerBytes(const Fixture& fixture) {
    Bytes bytes;
    for (const std::uint32_t word : {fixture.filler1, fixture.filler2}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
    return bytes;
}

std::string Name(const Fixture& fixture) {
    return ToUtf8(fixture.passPhrase);
}

} // namespace

// The generator chose each key size from the character count by its own transcription of the rule.
TEST(ContainerFixtures, CoverEveryKeySizeOfThePassPhraseRule) {
    std::set<std::size_t> sizes;
    for (const auto& fixture : Fixtures()) {
        EXPECT_EQ(KeySizeForCharacters(fixture.passPhrase.size()), fixture.keyBytes)
            << Name(fixture);
        sizes.insert(fixture.keyBytes);
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{4, 8, 16, 24, 32}));
}

// One cipher object for all, as the program keeps one: each pass phrase replaces the key.
TEST(ContainerFixtures, DecryptToTheirPlainData) {
    clsTwofish cipher;
    for (const auto& fixture : Fixtures()) {
        auto buffer = fixture.container;
        ASSERT_TRUE(cipher.DecryptByte(buffer, PassPhrase::FromText(fixture.passPhrase)))
            << Name(fixture);
        EXPECT_EQ(buffer, fixture.plain) << Name(fixture);
    }
}

TEST(ContainerFixtures, EncryptByteForByteFromTheSameFillerWords) {
    clsTwofish cipher;
    for (const auto& fixture : Fixtures()) {
        ScriptRandomBytes(FillerBytes(fixture));
        auto buffer = fixture.plain;
        ASSERT_TRUE(cipher.EncryptByte(buffer, PassPhrase::FromText(fixture.passPhrase)))
            << Name(fixture);
        EXPECT_EQ(buffer, fixture.container) << Name(fixture);
        EXPECT_EQ(ScriptedRandomBytesLeft(), 0u)
            << Name(fixture); // the filler words came from the script
    }
}
