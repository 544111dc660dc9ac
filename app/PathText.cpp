// Path texts: extension, path without extension and file name, all by the last separator of the
// text.
#include "app/PathText.h"

namespace {
// Fixed rather than locale-driven, so every platform gives the same answer: ASCII and Latin-1
// letters.
wchar_t LowerCase(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<wchar_t>(c + 0x20);
    }
    return c;
}
} // namespace

std::wstring GetExtension(std::wstring_view path) {
    const auto dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos || dot + 1 == path.size()) {
        return {};
    }
    std::wstring extension(path.substr(dot + 1));
    for (wchar_t& c : extension) {
        c = LowerCase(c);
    }
    return extension;
}

std::wstring StripExtension(std::wstring_view path) {
    const auto dot = path.rfind(L'.');
    return std::wstring(dot == std::wstring_view::npos ? path : path.substr(0, dot));
}

std::wstring GetFileName(std::wstring_view path) {
    const auto separator = path.rfind(L'\\');
    return std::wstring(separator == std::wstring_view::npos ? path : path.substr(separator + 1));
}
