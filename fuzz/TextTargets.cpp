// UTF-8 and Windows-1252: every byte sequence either decodes and encodes back to itself or is
// refused exactly when it is not well-formed; every wide text encodes to something that decodes.
#include "Target.h"

#include "core/common/Utf8.h"
#include "core/common/Windows1252.h"

#include <cstring>

namespace {

// The well-formed sequences, written out independently of the decoder from the table of
// well-formed UTF-8 byte sequences: the first byte fixes the range of the second.
bool IsWellFormedUtf8(Input bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        std::size_t length = 1;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (b <= 0x7F) {
            ++i;
            continue;
        }
        // Stray continuation bytes 80 to BF, the bytes C0 and C1, and F5 upwards match no branch
        // and are refused.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // After E0 a second byte below A0 would spell a character that fits in two bytes;
            // after ED one above 9F would spell a surrogate.
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            // F0 needs at least 90, or three bytes would do; F4 stops at 8F because 10FFFF is the
            // last code point.
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the input, and must come before the reads at i
        // + 1 and beyond.
        if (bytes.size() - i < length) {
            return false;
        }
        if (bytes[i + 1] < low || bytes[i + 1] > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The input read as wide characters of `unit` bytes each (little-endian), whatever their values.
std::wstring WideUnits(Input input, std::size_t unit) {
    std::wstring text;
    // Bytes that do not fill a whole unit are dropped: five bytes read in units of 2 give two
    // characters. AC 20 becomes 0x20AC.
    for (std::size_t i = 0; i + unit <= input.size(); i += unit) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k) {
            value |= static_cast<std::uint32_t>(input[i + k]) << (8 * k);
        }
        text += static_cast<wchar_t>(value);
    }
    return text;
}

bool IsScalarValue(wchar_t c) {
    // The unsigned cast turns a negative wchar_t into a huge value, so the upper bound refuses it
    // too.
    const auto value = static_cast<std::uint32_t>(c);
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

void CheckWideToUtf8(const std::wstring& text) {
    const std::string encoded = ToUtf8(text);
    const auto decoded = FromUtf8(encoded);
    Expect(decoded.has_value(), "ToUtf8 made bytes that FromUtf8 refuses");
    // Only a four-byte wchar_t holds every code point in one element, so only there can the texts
    // be compared index by index. With a narrower one the check ends at decoding, since a
    // surrogate pair may stand for one character.
    if constexpr (sizeof(wchar_t) == 4) {
        Expect(decoded->size() == text.size(), "ToUtf8 then FromUtf8 changed the length");
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Surrogates are replaced one by one here, even side by side: D800 followed by DC00
            // must come back as two U+FFFD, not as one joined character.
            const wchar_t expected = IsScalarValue(text[i]) ? text[i] : L'\xFFFD';
            Expect((*decoded)[i] == expected,
                   "ToUtf8 then FromUtf8 changed a character other than an unpaired surrogate");
        }
    }
}

void CheckUtf8(Input input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const auto decoded = FromUtf8(bytes);
    Expect(decoded.has_value() == IsWellFormedUtf8(input),
           "FromUtf8 accepts an ill-formed or refuses a well-formed sequence");
    if (decoded) {
        Expect(ToUtf8(*decoded) == bytes, "well-formed UTF-8 does not encode back to itself");
    }
    // Units of 2 often land on surrogates and common characters; four-byte units mostly lie beyond
    // 10FFFF and exercise the replacement. Both run even when the input is not valid UTF-8.
    CheckWideToUtf8(WideUnits(input, 2));
    CheckWideToUtf8(WideUnits(input, sizeof(wchar_t)));
}

void CheckWindows1252(Input input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const std::wstring decoded = DecodeWindows1252(bytes);
    Expect(decoded.size() == bytes.size(), "decoding changed the number of characters");
    Expect(EncodeWindows1252(decoded) == bytes, "decoded bytes do not encode back to themselves");
    for (const std::uint8_t byte : input) {
        Expect(Windows1252Byte(Windows1252Char(byte)) == byte,
               "a byte's character has another byte");
    }
    const std::wstring wide = WideUnits(input, 2);
    const std::string encoded = EncodeWindows1252(wide);
    // Must hold before the loop below, which indexes the encoded bytes by positions in the wide
    // text.
    Expect(encoded.size() == wide.size(), "encoding changed the number of characters");
    const std::wstring back = DecodeWindows1252(encoded);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool hasByte = Windows1252Byte(wide[i]).has_value();
        // AC 20 is read as the euro sign, which has the byte 80 and must return unchanged; FF FF
        // has no byte and must become '?'. A real '?' has its own byte and takes the first path.
        Expect(hasByte ? back[i] == wide[i] : encoded[i] == '?',
               "a character did not come back, or one without a byte did not become '?'");
    }
}

} // namespace

// Several tokens sit on either side of a limit: F4 8F BF BF is the last sequence accepted and F4
// 90 80 80 the first refused above it. The token with zero bytes needs its explicit length, as a
// plain literal would end at the first zero.
FuzzTarget Utf8Target() {
    return {"utf8",
            "FromUtf8 against a table of well-formed sequences; round trips both ways",
            4096,
            {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xED\xBF\xBF",
             "\xEF\xBF\xBF", "\xF0\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF8",
             "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", std::string("\0\xD8\0\xDC", 4)},
            {0, 1, 2, 3, 4, 5},
            CheckUtf8};
}

// The two-byte tokens matter to the encoding half, which reads the input in pairs; they line up
// only at an even offset.
FuzzTarget Windows1252Target() {
    return {"windows1252",
            "Windows-1252 both ways: bytes come back, characters without a byte become '?'",
            4096,
            {"\x80", "\x81", "\x8D", "\x8F", "\x90", "\x9D", "\x9F", "\xA0", "\xAC\x20", "\x52\x01",
             std::string("\x3F\0", 2), "\xFF\xFF"},
            {0, 1, 2, 3},
            CheckWindows1252};
}
