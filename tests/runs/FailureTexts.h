// The failures' language entries, as the interface thread has them when it reports a failure.
#pragma once

#include "core/i18n/StringTable.h"

inline StringTable FailureTexts() {
    StringTable texts;
    texts.Set(600, L"wrong pass phrase");
    texts.Set(602, L"or damaged container");
    texts.Set(604, L"the file no longer exists");
    return texts;
}
