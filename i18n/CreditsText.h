// The about window's scrolling credits: composed from two language entries and the version.
#pragma once

#include <string>
#include <string_view>

struct ProgramVersion {
    int major;
    int minor;
    int revision;
};

// Blanks, the program name with its version, our credits, entry 152, those thanked, entry 150.
std::wstring ComposeCreditsText(std::wstring_view entry150, std::wstring_view entry152,
                                ProgramVersion version);
