// Input sent straight to one control, for tests of that control's own handling (a field's
// characters, a button's click): it proves the control, not the way a person reaches it, which the
// keyboard tests take through the system's input queue.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// Each character as the field's WM_CHAR.
void Type(HWND field, std::wstring_view text);
// The left button pressed and let go at (2, 2) of the control.
void Click(HWND control);
std::wstring WindowText(HWND window);
