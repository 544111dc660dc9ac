// The about window's scrolling credits: composed from two language entries and the version.
#pragma once

#include <string>
#include <string_view>

struct ProgramVersion {
    int major;
    int minor;
    int revision;
};

// Blanks, the program name with its version, our credits, the thanks, those thanked, the closing.
std::wstring ComposeCreditsText(std::wstring_view closing, std::wstring_view thanks,
                                ProgramVersion version);
