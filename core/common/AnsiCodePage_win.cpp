// The system's ANSI code page through the platform's own conversion (CP_ACP, default flags).
#include "core/common/AnsiCodePage.h"

#include <windows.h>

// Converts in two calls: the first only measures, the second fills a string of exactly that size.
std::string ToAnsi(std::wstring_view text) {
    if (text.empty()) {
        // The platform call rejects a length of zero, so empty text is answered here.
        return {};
    }
    const int wideLength = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    // When measuring fails the size is 0 and the result is empty, which a caller cannot tell from
    // empty input.
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, bytes.data(), size, nullptr,
                            nullptr);
    }
    return bytes;
}

std::wstring FromAnsi(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int byteLength = static_cast<int>(bytes.size());
    // The length is passed explicitly, so no terminating zero is counted or needed in the input.
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteLength, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteLength, text.data(), size);
    }
    return text;
}

bool AnsiHoldsExactly(std::wstring_view text) {
    if (text.empty()) {
        return true;
    }
    const int wideLength = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // Measures only, but still reports replaced characters. Without the flag, U+0101 on a
    // Windows-1252 system would quietly become "a"; with it, the default character is used and
    // usedDefault is set.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength,
                                         nullptr, 0, nullptr, &usedDefault);
    if (size > 0) {
        return usedDefault == FALSE;
    }
    // A UTF-8 code page takes neither the flag nor the default marker: the round trip decides.
    return FromAnsi(ToAnsi(text)) == text;
}
