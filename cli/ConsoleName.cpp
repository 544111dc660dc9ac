// Escaping works on the bytes, so a name that is not UTF-8 (possible on Linux) still shows what it
// holds rather than raw bytes a terminal might take for a C1 control.
#include "cli/ConsoleName.h"

#include "core/common/LongPath.h"
#include "core/common/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace {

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
        const auto sequence = FirstUtf8Sequence(utf8);
        if (!sequence) {
            AppendEscape(out, static_cast<std::uint8_t>(utf8[0]));
            utf8.remove_prefix(1);
            continue;
        }
        if (IsControl(sequence->codePoint)) {
            AppendEscape(out, static_cast<unsigned>(sequence->codePoint));
        } else {
            out.append(utf8.substr(0, sequence->length));
        }
        utf8.remove_prefix(sequence->length);
    }
    return out;
}

std::string ShownName(const std::filesystem::path& path) {
    auto text = path.u8string();
    // A Windows path named in its long form is shown as the user knows it; on Linux such a prefix
    // is part of a name like any other text.
    if constexpr (std::filesystem::path::preferred_separator == L'\\') {
        text = std::filesystem::path(DisplayPathForm(path.wstring())).u8string();
    }
    return WithControlsEscaped(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}
