// Checks shared by the tests of the roads into the program: values under the registry's class
// root, and the outcome of a run through one key dialog.
#pragma once

#include "ZyrProcess.h"

#include <optional>
#include <string>

// The default text value of a key under the class root, read straight from the registry; nothing
// when the key or the value is missing or is not text.
std::optional<std::wstring> ClassRootValue(const std::wstring& subKey);

// The program ended by itself with exit code 0 and no message, after exactly one key dialog of
// that window class.
void ExpectCleanRun(const ProgramOutcome& outcome, const wchar_t* dialogClass);
