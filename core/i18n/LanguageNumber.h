// The entry number at the start of a language-file line: the first three characters read as a
// number the way the files were always written, with blanks skipped, a sign, a decimal point, an
// exponent, or the prefixes &H and &O.
#pragma once

#include <optional>
#include <string_view>

// The value of the number at the start of the text, rounded to a whole number with halves going to
// the even neighbour; 0 when the text holds no number. Empty when the value is too large to be any
// entry at all.
std::optional<long long> ReadEntryNumber(std::wstring_view text);
