// The quality rating of a pass phrase (0 to 100) that the encryption key dialog shows and demands.
#pragma once

#include <string_view>

// 0 for fewer than six characters or for two or more copies of one shorter text; otherwise four
// points a character, raised by half for mixed case, for a digit beside letters and for a special
// character, capped at 100. What is rated is the key's code-page form (the ANSI code page's
// conversion, where a character it lacks is '?'), judged by its codes.
int KeyQuality(std::wstring_view key);

// True when the text is two or more copies of one shorter text.
bool IsRepetition(std::wstring_view key);
