// What an output reads back as, to hold against the data processed before its source may go: the
// digest of a container's plain data as it decrypts, and of a plain file as it reads.
#pragma once

#include "core/common/Error.h"
#include "core/crypto/PassPhrase.h"
#include "core/crypto/Sha256.h"

#include <expected>
#include <filesystem>

class clsTwofish;

std::expected<Sha256::Digest, Error> ContainerDigest(clsTwofish& cipher,
                                                     const std::filesystem::path& container,
                                                     const PassPhrase& passPhrase);

std::expected<Sha256::Digest, Error> FileDigest(const std::filesystem::path& file);
