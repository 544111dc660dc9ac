// modTray: the notification-area icon of the drop zone, tip "Murvello", reporting mouse actions to
// the drop zone as WM_MOUSEMOVE messages whose x is the mouse message number.
#pragma once

#include <windows.h>

inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayCallbackMessage = WM_MOUSEMOVE;

// True fills the record with window and icon and adds the icon; false removes the icon named by
// the record filled at the add (window and icon are then not used). The platform's answer.
bool SetTrayIcon(bool show, HWND window = nullptr, HICON icon = nullptr);

// The message the shell broadcasts when the taskbar is created anew (after a crash of the shell).
UINT TaskbarCreatedMessage();

// Adds the icon again from the kept record, when one was asked for and not removed since.
bool RestoreTrayIcon();
