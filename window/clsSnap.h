// clsSnap: moves the drop zone with the mouse while it is dragged and makes it magnetic at the
// edges of the primary screen's work area.
#pragma once

#include "window/SnapArithmetic.h"

#include <windows.h>

#include <cstdint>

class clsSnap {
  public:
    std::int32_t MouseX = 0;
    std::int32_t MouseY = 0;
    std::int32_t DockedDistance = 5;
    std::int32_t MagneticDistance = 15;

    // Keeps the current work area until the next call (one call per press of the button).
    void GetScreenSize();

    // x, y: the pointer inside the window in twips. Never fails towards the caller: a move that
    // cannot be read or made is skipped.
    void SnapWindow(HWND window, float x, float y, bool snap) const;

    const WorkAreaPixels& ScreenWorkArea() const { return m_workArea; }

  private:
    WorkAreaPixels m_workArea;
};
