// A pass phrase as the key rule sees it: its bytes in the ANSI code page and its character count.
#pragma once

#include "core/crypto/SecureBuffer.h"

#include <cstddef>
#include <string_view>

struct PassPhrase {
    SecureBytes ansi;
    std::size_t characters = 0;

    // Converts through the system's ANSI code page (the platform's default conversion).
    static PassPhrase FromText(std::wstring_view text);

    bool Empty() const { return characters == 0; }
};

// Key size in bytes chosen by the character count alone: 4, 8, 16, 24 or 32.
std::size_t KeySizeForCharacters(std::size_t characters);

// The pass phrase's bytes cut to the key size or filled up with zero bytes.
SecureBytes KeyBytesFor(const PassPhrase& passPhrase);
