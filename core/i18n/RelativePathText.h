// The text shown for a favourite that cannot take the form asked for: the one place where such a
// failure becomes words.
#pragma once

#include "core/common/modRelativePaths.h"

#include <string>

class StringTable;

// The language entries come from `texts`; failures without an entry have fixed bilingual texts.
std::wstring RelativePathText(const RelativePathError& error, const StringTable& texts);
