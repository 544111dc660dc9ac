// Checks a window's finished look from the outside: every visible control inside its window, no
// two controls partly over each other, every caption inside its control in the control's font.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A caption that a drawn control paints itself, so the window cannot tell it: its text and font
// (null: the default GUI font).
struct DrawnCaption {
    HWND control;
    std::wstring text;
    HFONT font;
};

// What is wrong with the window and its visible controls, one line each; empty when nothing is.
std::vector<std::string> LayoutFaults(HWND window, const std::vector<DrawnCaption>& drawn = {});
