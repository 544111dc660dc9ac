// The owner-drawn menus: a window's menus drawn by the program with a background picture, a
// picture column, a highlight with an edge, etched separators and right-aligned shortcut text.
#pragma once

#include "core/rules/ODMenuLayout.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Subclasses the window (the old procedure kept in the property "ODMenuOrigProc"), creating the
// module's registries on the first attach; convertBar also makes its menu bar owner-drawn.
// A window already attached only has its bar converted again.
void AttachMenuDrawing(HWND window, bool convertBar);

// Puts the window's old procedure back; the registries go with the last window of the program.
void DetachMenuDrawing(HWND window);

// Whether the registries exist (some window is attached or they were kept for a loaded window).
bool MenuDrawingActive();

COLORREF MenuColourRef(const std::wstring& name);

// Registers bitmap resources for a caption: the picture, optionally a monochrome mask. False when
// the caption is empty or already has pictures (the first registration stays), or no window is
// attached.
bool RegisterMenuPicture(const std::wstring& caption, std::vector<int> resources);

// The pictures registered for a caption; empty when none.
std::vector<int> MenuPictures(const std::wstring& caption);

// Backgrounds are painted with the bitmap resource as a pattern while the flag is set.
void SetMenuBackground(bool useBackground, int bitmapResource);

// The caption stored for an item of a window's menu when its popup last opened.
std::optional<std::wstring> StoredMenuCaption(HWND window, UINT commandId);
