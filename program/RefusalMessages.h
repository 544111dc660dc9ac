// The texts of the refusals before a run and the way their messages are shown.
#pragma once

#include "core/rules/Classify.h"

#include <string>

// Between the file a message names and what it says of it: an empty line.
inline constexpr const wchar_t* kBreak = L"\r\n\r\n";

// The message of a refusal, from the string table.
std::wstring RefusalText(const ItemRefusal& refusal);

// Title of every refusal message.
std::wstring RefusalTitle();

// A refusal's message shown while the drop zone briefly has a taskbar button, so that it can be
// found.
void ShowWithTaskbarButton(const std::wstring& text);
