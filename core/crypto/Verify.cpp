// Reading outputs back in chunks, so verification needs no more memory than the run itself.
#include "core/crypto/Verify.h"

#include "core/crypto/SecureBuffer.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/FileIo.h"

#include <algorithm>

std::expected<Sha256::Digest, Error> ContainerDigest(clsTwofish& cipher,
                                                     const std::filesystem::path& container,
                                                     const PassPhrase& passPhrase) {
    Sha256 sha;
    auto read = cipher.ReadContainer(
        container, passPhrase, [&](std::span<const std::uint8_t> plain) { sha.Update(plain); });
    if (!read) {
        return std::unexpected(read.error());
    }
    return sha.Final();
}

std::expected<Sha256::Digest, Error> FileDigest(const std::filesystem::path& file) {
    auto input = InputFile::Open(file);
    if (!input) {
        return std::unexpected(input.error());
    }
    constexpr std::uint64_t kChunk = 1 << 20;
    // The file's plain data passes through the chunk; it is wiped when freed, whatever the return.
    SecureBytes chunk(static_cast<std::size_t>(std::min(kChunk, input->Size())));
    Sha256 sha;
    for (std::uint64_t left = input->Size(); left > 0;) {
        const auto size = static_cast<std::size_t>(std::min(kChunk, left));
        const std::span<std::uint8_t> piece(chunk.data(), size);
        if (auto done = input->Read(piece); !done) {
            return std::unexpected(done.error());
        }
        sha.Update(piece);
        left -= size;
    }
    return sha.Final();
}
