// Reading outputs back in chunks, so verification needs no more memory than the run itself.
#include "core/crypto/Verify.h"

#include "core/crypto/FileIo.h"
#include "core/crypto/SecureBuffer.h"
#include "core/crypto/clsTwofish.h"

#include <algorithm>
#include <utility>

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

HeldSource::HeldSource(std::filesystem::path source, std::optional<InputFile> file,
                       std::optional<FileIdentity> opened)
    : m_source(std::move(source)), m_file(std::move(file)), m_opened(opened) {}

HeldSource HeldSource::Open(const std::filesystem::path& source) {
    auto file = InputFile::Open(source);
    if (!file) {
        return HeldSource(source, std::nullopt, std::nullopt);
    }
    const auto opened = file->Identity();
    return HeldSource(source, std::move(*file), opened);
}

std::expected<FileIdentity, Error> HeldSource::Release() {
    // The open file tells whether it was written; the name tells whether it still leads there.
    const auto held = m_file ? m_file->Identity() : std::nullopt;
    m_file.reset();
    const auto named = IdentityOf(m_source);
    if (!m_opened || !held || !named || !SameFileUnchanged(*m_opened, *held) ||
        !SameFileUnchanged(*m_opened, *named)) {
        Error error;
        error.source = "Verify.HeldSource";
        error.kind = ErrorKind::SourceChanged;
        error.path = m_source;
        return std::unexpected(error);
    }
    return *named;
}
