// A straight line drawn by the window it lies on, with its end points in twips.
#pragma once

#include <windows.h>

struct Line {
    POINT from{};
    POINT to{};
    COLORREF color = RGB(0, 0, 0);
    int widthPixels = 1;
};

// Draws the line with a solid pen of its colour and width.
void DrawLine(HDC dc, const Line& line);
