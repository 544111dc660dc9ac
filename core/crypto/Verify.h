// What must hold before a source is destroyed: its output reads back as the data processed (the
// digests of a container's plain data as it decrypts and of a plain file as it reads), and the
// source is still the file that was processed.
#pragma once

#include "core/common/Error.h"
#include "core/crypto/FileIo.h"
#include "core/crypto/PassPhrase.h"
#include "core/crypto/Sha256.h"

#include <expected>
#include <filesystem>
#include <optional>

class clsTwofish;

std::expected<Sha256::Digest, Error> ContainerDigest(clsTwofish& cipher,
                                                     const std::filesystem::path& container,
                                                     const PassPhrase& passPhrase);

std::expected<Sha256::Digest, Error> FileDigest(const std::filesystem::path& file);

// A source held open from before it is processed until its destruction is decided. Appending to it,
// writing it, or putting another file in its place under its name between the two is seen, and
// such a source is kept: it holds data the output does not.
class HeldSource {
  public:
    // Never fails: a source that cannot be opened is processed, or refused, as the cipher decides,
    // and can only be found changed afterwards.
    static HeldSource Open(const std::filesystem::path& source);

    // Lets go of the source. Its identity now when it is still the file opened, unchanged and
    // under its name; otherwise an error of kind SourceChanged.
    std::expected<FileIdentity, Error> Release();

  private:
    HeldSource(std::filesystem::path source, std::optional<InputFile> file,
               std::optional<FileIdentity> opened);

    std::filesystem::path m_source;
    std::optional<InputFile> m_file;
    std::optional<FileIdentity> m_opened;
};
