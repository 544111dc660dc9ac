// The one way the program makes its fonts: Tahoma in points at the screen's DPI.
#pragma once

#include "base/WinHandles.h"

#include <windows.h>

// How glyph edges are smoothed: the drawn controls ask for ClearType, the standard controls take
// the system's default.
enum class FontQuality : BYTE { Default = DEFAULT_QUALITY, ClearType = CLEARTYPE_QUALITY };

// Tahoma (or the nearest face the system has), its character height the size in points at the
// screen's vertical DPI, rounded to whole pixels; null when the system refuses.
UniqueHfont TahomaFont(double points, bool bold, FontQuality quality = FontQuality::Default);
