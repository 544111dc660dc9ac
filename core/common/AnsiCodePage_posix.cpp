// Without an ANSI code page, Windows-1252 stands in: it reproduces Western European Windows
// systems.
#include "core/common/AnsiCodePage.h"

#include "core/common/Windows1252.h"

std::string ToAnsi(std::wstring_view text) {
    return EncodeWindows1252(text);
}

std::wstring FromAnsi(std::string_view bytes) {
    return DecodeWindows1252(bytes);
}

bool AnsiHoldsExactly(std::wstring_view text) {
    for (const wchar_t character : text) {
        if (!Windows1252Byte(character)) {
            return false;
        }
    }
    return true;
}
