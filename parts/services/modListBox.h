// Exact, case-blind search in list boxes and combo boxes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

// Index of the first entry equal to the text; -1 when none is; -2 for a control of another kind.
std::int16_t FindListEntry(HWND control, std::wstring_view text);
