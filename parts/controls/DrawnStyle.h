// The colours and the font every drawn control uses, kept in one place.
#pragma once

#include <windows.h>

inline constexpr COLORREF kDrawnWhite = RGB(255, 255, 255);
inline constexpr COLORREF kDrawnSilver = RGB(192, 192, 192);
inline constexpr COLORREF kDrawnFace = RGB(236, 233, 216);
inline constexpr COLORREF kDrawnShadow = RGB(172, 168, 153);
inline constexpr COLORREF kDrawnText = RGB(0, 0, 0);
inline constexpr COLORREF kDrawnCaption = RGB(255, 255, 255);
inline constexpr COLORREF kDrawnDisabledText = RGB(120, 120, 120);
inline constexpr COLORREF kDrawnTrack = RGB(161, 161, 146);
inline constexpr COLORREF kDrawnThumb = RGB(80, 153, 233);

// Tahoma 8.25 point at the screen's DPI (the nearest face the system has); shared, never deleted by
// the controls that use it.
HFONT DrawnDefaultFont();

// A length given in pixels at 96 DPI, in pixels at the screen's DPI.
int ScaledPixels(int pixelsAt96);
