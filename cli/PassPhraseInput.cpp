// Pass-phrase input: every copy of the text lives in wiping buffers or is wiped before it is let
// go.
#include "cli/PassPhraseInput.h"

#include "cli/Console.h"
#include "cli/ConsoleName.h"
#include "cli/ErrorText.h"
#include "core/common/Utf8.h"
#include "core/common/Windows1252.h"
#include "core/files/FileIo.h"

#include <algorithm>

namespace {

std::string ReadFailure(const std::filesystem::path& file, const Error& error) {
    return "cannot read the pass-phrase file " + ShownName(file) + ": " + ErrorText(error);
}

// One read of what a pass phrase can need, cut after the first line end: the time is the same for
// any file, however large.
std::expected<SecureBytes, std::string> FirstLineOf(const std::filesystem::path& file) {
    auto input = InputFile::Open(file);
    if (!input) {
        return std::unexpected(ReadFailure(file, input.error()));
    }
    SecureBytes line(
        static_cast<std::size_t>(std::min<std::uint64_t>(input->Size(), kPassPhraseReadLimit)));
    if (auto read = input->Read(line); !read) {
        return std::unexpected(ReadFailure(file, read.error()));
    }
    if (const auto end = std::find(line.begin(), line.end(), '\n'); end != line.end()) {
        line.erase(end + 1, line.end()); // the rest is wiped when the buffer goes
    }
    return line;
}

} // namespace

std::expected<PassPhrase, std::string> PassPhraseFromText(std::span<const std::uint8_t> text,
                                                          PassPhraseUse use) {
    auto end = std::find(text.begin(), text.end(), '\n');
    if (end != text.begin() && end != text.end() && *(end - 1) == '\r') {
        --end;
    }
    const std::string_view utf8(reinterpret_cast<const char*>(text.data()),
                                static_cast<std::size_t>(end - text.begin()));
    if (utf8.size() > kLongestPassPhraseBytes) {
        return std::unexpected("the first line is longer than " +
                               std::to_string(kLongestPassPhraseBytes) +
                               " bytes, too long for a pass phrase (is it the right file?)");
    }
    // One character at a time: a decode that fails has taken nothing of the text, and each decoded
    // character is wiped as soon as it is used.
    PassPhrase passPhrase;
    bool representable = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto sequence = FirstUtf8Sequence(utf8.substr(i));
        auto character = sequence ? FromUtf8(utf8.substr(i, sequence->length)) : std::nullopt;
        if (!character) {
            return std::unexpected(std::string("the pass phrase is not UTF-8 text"));
        }
        for (const wchar_t c : *character) {
            ++passPhrase.characters;
            const auto byte = Windows1252Byte(c);
            representable = representable && byte.has_value();
            if (representable) {
                passPhrase.ansi.push_back(*byte);
            }
        }
        SecureWipe(character->data(), character->capacity() * sizeof(wchar_t));
        i += sequence->length;
    }
    if (!representable) {
        // A silent '?' would make a key the user could never type again on another system.
        return std::unexpected(std::string(
            "the pass phrase holds a character that has no Windows-1252 byte, so it cannot be part "
            "of a key"));
    }
    if (passPhrase.Empty()) {
        return std::unexpected(std::string("the pass phrase is empty"));
    }
    if (use == PassPhraseUse::Encrypt && passPhrase.characters < kMinEncryptCharacters) {
        return std::unexpected("the pass phrase must have at least " +
                               std::to_string(kMinEncryptCharacters) + " characters to encrypt");
    }
    return passPhrase;
}

std::expected<PassPhrase, std::string> ReadPassPhraseFile(const std::filesystem::path& file,
                                                          PassPhraseUse use) {
    if (file.u8string() == u8"-") {
        const auto line = ReadStandardInputLine(kPassPhraseReadLimit);
        if (!line) {
            return std::unexpected(std::string("cannot read the pass phrase from standard input"));
        }
        return PassPhraseFromText(*line, use);
    }
    const auto line = FirstLineOf(file);
    if (!line) {
        return std::unexpected(line.error());
    }
    return PassPhraseFromText(*line, use);
}

std::expected<PassPhrase, std::string> AskPassPhrase(PassPhraseUse use) {
    const auto first = PromptHidden("Pass phrase: ", kPassPhraseReadLimit);
    if (!first) {
        return std::unexpected(std::string("cannot read the pass phrase from the terminal"));
    }
    auto passPhrase = PassPhraseFromText(*first, use);
    if (!passPhrase || use == PassPhraseUse::Decrypt) {
        return passPhrase;
    }
    const auto again = PromptHidden("Pass phrase again: ", kPassPhraseReadLimit);
    if (!again) {
        return std::unexpected(std::string("cannot read the pass phrase from the terminal"));
    }
    const auto repeated = PassPhraseFromText(*again, use);
    if (!repeated || repeated->ansi != passPhrase->ansi ||
        repeated->characters != passPhrase->characters) {
        return std::unexpected(std::string("the two pass phrases differ"));
    }
    return passPhrase;
}
