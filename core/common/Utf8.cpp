// UTF-8 coding written out by hand: the core must not lean on a platform converter.
#include "core/common/Utf8.h"

#include <cstdint>

namespace {

// Text is converted one code point at a time in both directions. ToUtf8 takes a code point from
// the wide text, joining a surrogate pair where wchar_t is 16 bits, and AppendUtf8 writes its
// bytes; FromUtf8 has FirstUtf8Sequence check and decode the front of the remaining bytes, then
// AppendWide writes the result. Bad input ends differently: ToUtf8 puts in U+FFFD and goes on,
// while FromUtf8 gives up the whole text. The two append helpers check nothing, so code points are
// validated before they are called.
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendWide(std::wstring& out, char32_t cp) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (cp >= 0x10000) {
            // The offset leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, written as
            // D83D DE00.
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(cp);
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

} // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto cp = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
                const auto low = static_cast<char32_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        // A surrogate still here found no partner; a value above U+10FFFF can come only from a
        // wider wchar_t.
        if (IsSurrogate(cp) || cp > 0x10FFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<Utf8Sequence> FirstUtf8Sequence(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    Utf8Sequence sequence;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return Utf8Sequence{1, lead};
    }
    if ((lead & 0xE0) == 0xC0) {
        sequence = {2, lead & 0x1Fu};
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        sequence = {3, lead & 0x0Fu};
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        sequence = {4, lead & 0x07u};
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checked before the loop so that bytes[k] stays inside the view.
    if (bytes.size() < sequence.length) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < sequence.length; ++k) {
        const auto next = static_cast<std::uint8_t>(bytes[k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        sequence.codePoint = (sequence.codePoint << 6) | (next & 0x3Fu);
    }
    // The minimum refuses overlong forms: C1 BF decodes to 0x7F, below the 0x80 that two bytes
    // must reach.
    if (sequence.codePoint < minimum || sequence.codePoint > 0x10FFFF ||
        IsSurrogate(sequence.codePoint)) {
        return std::nullopt;
    }
    return sequence;
}

std::optional<std::wstring> FromUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto sequence = FirstUtf8Sequence(bytes);
        if (!sequence) {
            return std::nullopt;
        }
        AppendWide(out, sequence->codePoint);
        bytes.remove_prefix(sequence->length);
    }
    return out;
}
