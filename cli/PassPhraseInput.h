// Where the tool's pass phrase comes from: the first line of a file or of standard input, or a
// terminal prompt without echo; never the command line.
#pragma once

#include "core/crypto/PassPhrase.h"

#include <expected>
#include <filesystem>
#include <span>
#include <string>

enum class PassPhraseUse { Encrypt, Decrypt };

// Encryption demands this many characters; decryption takes any non-empty pass phrase, as older
// containers may have shorter ones.
constexpr std::size_t kMinEncryptCharacters = 5;

// The longest first line taken as a pass phrase, in bytes of UTF-8 without its line end. Only the
// first 32 characters shape the key, so no real pass phrase comes near it; a file named by mistake
// is refused after this much instead of being read whole.
constexpr std::size_t kLongestPassPhraseBytes = 64 * 1024;

// What a reader of a pass phrase needs at most: the longest line with its CR LF. Anything longer is
// too long whatever follows.
constexpr std::size_t kPassPhraseReadLimit = kLongestPassPhraseBytes + 2;

// The first line of UTF-8 text, without its line end (LF or CR LF), as key bytes in Windows-1252.
// The error is a one-line reason for the user.
std::expected<PassPhrase, std::string> PassPhraseFromText(std::span<const std::uint8_t> text,
                                                          PassPhraseUse use);

// "-" reads standard input.
std::expected<PassPhrase, std::string> ReadPassPhraseFile(const std::filesystem::path& file,
                                                          PassPhraseUse use);

// Asks on the terminal; twice when encrypting, and the two must match.
std::expected<PassPhrase, std::string> AskPassPhrase(PassPhraseUse use);
