// Escaping works on the bytes, so a name that is not UTF-8 (possible on Linux) still shows what it
// holds rather than raw bytes a terminal might take for a C1 control.
#include "cli/ConsoleName.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence starting `text`, with its code point; 0 when the
// first byte does not begin one.
std::size_t Sequence(std::string_view text, char32_t& codePoint) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void AppendEscape(std::string& out, unsigned value) {
    switch (value) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", value);
    out += text;
}

} // namespace

std::string WithControlsEscaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Sequence(utf8, codePoint);
        if (length == 0) {
            AppendEscape(out, static_cast<std::uint8_t>(utf8[0]));
            utf8.remove_prefix(1);
            continue;
        }
        if (IsControl(codePoint)) {
            AppendEscape(out, static_cast<unsigned>(codePoint));
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    return out;
}

std::string ShownName(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return WithControlsEscaped(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}
