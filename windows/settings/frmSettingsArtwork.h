// The settings window's background pictures, drawn in code: a soft band with a padlock below the
// options, and a monitor behind the hot-region editor's edge lines.
#pragma once

#include <windows.h>

// The options panel's picture; the client rectangle is the panel's own, its origin at the
// panel's top-left corner, and the options frame ends at the given height in twips.
void DrawOptionsPicture(HDC dc, const RECT& client, int optionsBottomTwips);

// The monitor around the edge lines (given in twips on the window).
void DrawMonitorPicture(HDC dc, const RECT& edgeLines);
