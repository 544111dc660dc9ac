// A fuzz target: one decoder of outside input, the checks of its promises, and what the mutator
// should know about its input (tokens worth inserting, lengths worth trying).
#pragma once

#include "Property.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct FuzzTarget {
    std::string_view name;
    std::string_view summary;
    std::size_t maxLength;
    std::vector<std::string> tokens;
    std::vector<std::size_t> boundaryLengths;
    // Throws PropertyViolation when the input breaks a promise; any other exception is one too.
    void (*check)(Input input);
};

FuzzTarget ArgumentsTarget();
FuzzTarget ContainerTarget();
FuzzTarget EntryNumberTarget();
FuzzTarget FavouritesTarget();
FuzzTarget LanguageTarget();
FuzzTarget RelativePathsTarget();
FuzzTarget SettingsTarget();
FuzzTarget Utf8Target();
FuzzTarget VersionTarget();
FuzzTarget Windows1252Target();
