// SHA-256 against the published FIPS 180 example values, and pieces of any size giving the same
// digest.
#include "core/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

std::string Hex(const Sha256::Digest& digest) {
    std::string text;
    for (const std::uint8_t byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct Vector {
    std::string message;
    std::size_t repeat;
    const char* digest;
};

TEST(Sha256, PublishedValues) {
    const Vector vectors[] = {
        {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "mnopqrsmnopqrstnopqrstu",
         1, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& v : vectors) {
        Sha256 sha;
        for (std::size_t i = 0; i < v.repeat; ++i) {
            sha.Update(Bytes(v.message));
        }
        EXPECT_EQ(Hex(sha.Final()), v.digest) << v.message.substr(0, 20) << " x" << v.repeat;
    }
}

// Lengths around the padding boundaries (55, 56, 63, 64 bytes), fed whole and in pieces of every
// size.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    std::vector<std::uint8_t> data(200);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    for (const std::size_t length :
         {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        const std::span<const std::uint8_t> whole(data.data(), length);
        Sha256 reference;
        reference.Update(whole);
        const auto expected = reference.Final();
        for (std::size_t piece = 1; piece <= 65; ++piece) {
            Sha256 sha;
            for (std::size_t at = 0; at < length; at += piece) {
                sha.Update(whole.subspan(at, std::min(piece, length - at)));
            }
            ASSERT_EQ(sha.Final(), expected) << "length " << length << ", pieces of " << piece;
        }
    }
}

TEST(Sha256, FinalStartsOver) {
    Sha256 sha;
    sha.Update(Bytes("something else"));
    sha.Final();
    sha.Update(Bytes("abc"));
    EXPECT_EQ(Hex(sha.Final()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// The data waiting in the block for its 64 bytes is plain data: it is gone from the object's
// memory once the digest is taken and once the object ends.
TEST(Sha256, LeavesNoPlainDataInItsMemory) {
    const std::string secret = "a secret line of forty bytes, no more..";
    ASSERT_LT(secret.size(), 64u); // it stays in the block, uncompressed
    const auto holdsSecret = [&](const unsigned char* memory) {
        const std::string bytes(reinterpret_cast<const char*>(memory), sizeof(Sha256));
        return bytes.find(secret.substr(0, 16)) != std::string::npos;
    };
    alignas(Sha256) unsigned char memory[sizeof(Sha256)];

    auto* digest = new (memory) Sha256;
    digest->Update(Bytes(secret));
    ASSERT_TRUE(holdsSecret(memory)) << "the check looks at the wrong memory";
    digest->Final();
    EXPECT_FALSE(holdsSecret(memory)) << "after Final";

    digest->Update(Bytes(secret));
    ASSERT_TRUE(holdsSecret(memory));
    digest->~Sha256();
    EXPECT_FALSE(holdsSecret(memory)) << "after the destructor";
}

} // namespace
