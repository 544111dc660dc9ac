// Looking at another process's windows while keys typed into them take effect: the program runs in
// a process of its own, so the tests wait for what it does, pumping nothing of their own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What a key sets off shows within a second here and within three on a machine busy with builds;
// 30 s keeps ten times that margin, and only a fault takes that long.
inline constexpr DWORD kKeyEffectMs = 30000;

// Asks the condition every 20 ms until it holds; false when it did not within the limit.
bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs = kKeyEffectMs);

// As WaitUntil, but the condition must hold for 250 ms on end. For where the keys go: a window
// shown, hidden or activated has the window manager move the display's focus through its own
// windows for some 10 to 70 ms, Wine follows every move, and keys typed meanwhile go to whichever
// window it took for the foreground at that instant, never to the one that ends up in front.
bool WaitUntilSteady(const std::function<bool()>& condition, DWORD limitMs = kKeyEffectMs);

// A shown top-level window of the process with this class (and this caption, when one is given);
// null when there is none.
HWND ShownWindow(DWORD processId, const wchar_t* className, const wchar_t* caption = nullptr);

// Waits until a shown window of the class belongs to the process, is the foreground window and
// holds the keyboard focus (itself or one of its controls), steadily, so that keys typed now
// reach it; null when none did within the limit.
HWND WaitForForeground(DWORD processId, const wchar_t* className, const wchar_t* caption = nullptr);

// The window with the keyboard focus in the foreground window's thread; null when there is none.
HWND FocusedWindow();

// The control with this id anywhere below the window (a control inside a frame included).
HWND ControlOf(HWND window, int controlId);

// Waits until the focus is on that control of the window, steadily.
bool WaitForFocus(HWND window, int controlId);

// The window's class, caption and process, for failure messages: what the keys met instead.
std::string Describe(HWND window);

// The shown top-level windows of the process, for failure messages.
std::string ShownWindows(DWORD processId);

// Where typed keys go now, for failure messages: the foreground window, the focus, and whether its
// thread is in a menu.
std::string KeysGoTo();
