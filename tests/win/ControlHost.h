// A plain top-level window to place drawn controls on, and a capture of what a control draws.
#pragma once

#include <windows.h>

#include <vector>

// Creates a visible window with the client size in pixels at a screen position; null on failure.
// The children's notifications reach their objects (RouteToChild).
HWND CreateControlHost(int left, int top, int width, int height);

// What a window draws into its client area, read back pixel by pixel.
class Capture {
  public:
    explicit Capture(HWND window);
    COLORREF At(int x, int y) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};
