// Keys pressed as a person presses them: through the system's input queue (SendInput), so they
// reach the window in the foreground, whichever process it belongs to, and go through its message
// loop, its navigation keys and its controls like the user's own.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

// Types the text key by key, each character on its key of the keyboard layout with Shift held as
// the layout needs; a character the layout has no key for arrives as a Unicode packet.
void TypeText(std::wstring_view text);

// Presses and releases the key with the modifiers held around it, as in Press(VK_TAB, {VK_SHIFT}).
void Press(WORD key, std::initializer_list<WORD> held = {});
