// Windows-1252: Latin-1 except 0x80..0x9F. The five bytes the code page leaves undefined map to the
// C1 control characters of the same number, as the platform's conversion tables do.
#include "core/common/Windows1252.h"

namespace {

constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

} // namespace

std::optional<std::uint8_t> Windows1252Byte(wchar_t character) {
    const auto code = static_cast<std::uint32_t>(character);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<std::uint8_t>(code);
    }
    for (std::uint8_t i = 0; i < 32; ++i) {
        if (kHigh[i] == code) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

wchar_t Windows1252Char(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return static_cast<wchar_t>(kHigh[byte - 0x80]);
    }
    return static_cast<wchar_t>(byte);
}

std::string EncodeWindows1252(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        bytes += static_cast<char>(Windows1252Byte(c).value_or('?'));
    }
    return bytes;
}

std::wstring DecodeWindows1252(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        text += Windows1252Char(static_cast<std::uint8_t>(b));
    }
    return text;
}
