// Moving between a window's controls with the keyboard, as every Windows dialog does: Tab and
// Shift+Tab through the tab order, Enter for the default button, Esc for the close box.
#pragma once

#include <windows.h>

#include <vector>

// The message the loop sends to the top-level window of a key press before it is dispatched;
// lParam points to the MSG. A window that acts on the key answers non-zero, and the key goes no
// further.
UINT NavigationKeyMessage();

// Offers a key press to its top-level window as a navigation key; true when the window took it.
bool TakenAsNavigationKey(const MSG& message);

// A control Tab may land on: shown (with its parents) and enabled.
bool TakesFocus(HWND control);

// The control after (or before) the one holding `focus` in the order, skipping those that take no
// focus and wrapping round; null when none of them takes it.
HWND NextInTabOrder(const std::vector<HWND>& order, HWND focus, bool backwards);

// Gives a control the focus; a text field reached this way has its whole text selected.
void FocusControl(HWND control);

// What a control says of the keys it handles itself (WM_GETDLGCODE) for this key press.
UINT DialogCodeFor(HWND control, const MSG& message);

// Asks a control whether it handles this key itself: answered in WM_GETDLGCODE, lParam is the
// MSG of the key press or null.
bool IsKeyDown(LPARAM dialogCodeQuery, WPARAM key);
