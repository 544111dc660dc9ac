// The initialisation-file format as the platform's profile functions read and write it, over the
// file's text: "[section]" lines and "key=value" lines, names matched without regard to case.
#pragma once

#include <string>
#include <string_view>

// Values longer than this read back cut to it, as from the platform's 255-character buffer.
inline constexpr std::size_t kMaxSettingLength = 254;

// The value of the key in the first section of that name: blanks around it dropped, one pair of
// matching quotes around it removed; empty when the section or key is missing.
std::wstring ReadIniValue(std::wstring_view fileText, std::wstring_view section,
                          std::wstring_view key);

// The file's text with the key set to the value: an existing key line replaced, a new key put after
// the section's last entry, a missing section added at the end. Lines end with CR LF.
std::wstring WriteIniValue(std::wstring_view fileText, std::wstring_view section,
                           std::wstring_view key, std::wstring_view value);
