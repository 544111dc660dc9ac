// The program's text for each kind of error a run can end with: the one place where a run's
// failure becomes words, taken on the interface thread when the failure is reported.
#pragma once

#include "core/common/Error.h"

#include <string>

class StringTable;

// The language entries come from `texts`; kinds without an entry have fixed bilingual texts.
std::wstring RunFailureText(const Error& error, const StringTable& texts);
