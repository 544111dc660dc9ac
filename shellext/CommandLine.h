// The command line that starts the program with the selected items: the program path in double
// quotes, then for every item one blank and the item's path in double quotes. Nothing else.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A path with a double quote would end its quotes early and put its own text on the line.
bool CanQuote(std::wstring_view path);

// Characters that one quoted path takes on the line, with its leading blank if it has one.
constexpr std::size_t QuotedLength(std::size_t pathLength, bool leadingBlank) {
    return pathLength + 2 + (leadingBlank ? 1 : 0);
}

// Appends the path in quotes (after one blank if asked) at line[length] and keeps the text
// terminated. Writes nothing and returns false when the path cannot be quoted or does not fit.
bool AppendQuoted(std::span<wchar_t> line, std::size_t& length, std::wstring_view path,
                  bool leadingBlank);
