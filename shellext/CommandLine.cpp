// The command line that starts the program with the selected items.
#include "shellext/CommandLine.h"

#include <algorithm>

bool CanQuote(std::wstring_view path) {
    return path.find(L'"') == std::wstring_view::npos;
}

bool AppendQuoted(std::span<wchar_t> line, std::size_t& length, std::wstring_view path,
                  bool leadingBlank) {
    if (!CanQuote(path) || length >= line.size()) {
        return false;
    }
    const std::size_t room = line.size() - length - 1; // the terminating zero stays in the line
    if (QuotedLength(path.size(), leadingBlank) > room) {
        return false;
    }
    wchar_t* out = line.data() + length;
    if (leadingBlank) {
        *out++ = L' ';
    }
    *out++ = L'"';
    out = std::copy(path.begin(), path.end(), out);
    *out++ = L'"';
    *out = L'\0';
    length += QuotedLength(path.size(), leadingBlank);
    return true;
}
