// The rule that turns a pass phrase into Twofish key bytes.
#include "core/crypto/PassPhrase.h"

#include "core/common/AnsiCodePage.h"

#include <algorithm>
#include <string>

// Turns text into key bytes by two separate measures, both recorded by FromText: the character
// count picks the key size, and the ANSI bytes then fill it in KeyBytesFor.
PassPhrase PassPhrase::FromText(std::wstring_view text) {
    std::string bytes = ToAnsi(text);
    PassPhrase passPhrase;
    passPhrase.ansi.assign(bytes.begin(), bytes.end());
    passPhrase.characters = text.size();
    SecureWipe(bytes.data(), bytes.capacity());
    return passPhrase;
}

std::size_t KeySizeForCharacters(std::size_t characters) {
    if (characters <= 4) {
        return 4;
    }
    if (characters <= 8) {
        return 8;
    }
    if (characters <= 16) {
        return 16;
    }
    if (characters <= 24) {
        return 24;
    }
    return 32;
}

SecureBytes KeyBytesFor(const PassPhrase& passPhrase) {
    SecureBytes key(KeySizeForCharacters(passPhrase.characters), 0);
    // Five characters in five bytes give an 8-byte key ending in three zeros; surplus bytes are
    // cut.
    const std::size_t used = std::min(key.size(), passPhrase.ansi.size());
    std::copy_n(passPhrase.ansi.begin(), used, key.begin());
    return key;
}
