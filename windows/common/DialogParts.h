// Small pieces the program's dialogs share: standard child controls placed in twips.
#pragma once

#include "base/Controls.h"
#include "base/WinHandles.h"

#include <string_view>

// A standard control as a child of the window; throws Error when Windows refuses.
HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                 Place place, std::wstring_view text = {});

// A frame around other controls: a group box that never draws over its siblings.
HWND CreateFrame(HWND parent, int id, Place place, HFONT font);

// Puts the frame below every sibling; called once the controls placed on it exist, since those that
// clip their siblings would otherwise leave out the area the frame covers.
void SendToBack(HWND frame);

void SetFont(HWND control, HFONT font);
