// Starting and ending the system's on-screen keyboard for the key dialogs.
#pragma once

#include "base/WinHandles.h"

#include <string_view>

// The systems on which the keyboard is started as a process of ours and ended with the dialog.
bool KeyboardProcessIsOurs(std::wstring_view osName);

// On those systems starts the program (at the path, or by name through the search path) and keeps
// its process id; elsewhere opens the program at the path through the shell.
void StartOnScreenKeyboard(bool byName);

// Ends a keyboard we started (exit code 1) and forgets it.
void EndOnScreenKeyboard();

// Whether the dialogs offer the button: a system other than "Windows Vista 64" with the program.
bool OnScreenKeyboardAvailable();

// A small keyboard picture for the buttons, drawn in the given face colour.
UniqueHbitmap KeyboardPicture(int width, int height, COLORREF face);
