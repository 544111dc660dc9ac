// A window's paint, begun on construction and ended on every way out of the paint handler.
#pragma once

#include <windows.h>

class PaintGuard {
  public:
    explicit PaintGuard(HWND window) : m_window(window), m_dc(::BeginPaint(window, &m_paint)) {}
    ~PaintGuard() {
        if (m_dc != nullptr) {
            ::EndPaint(m_window, &m_paint);
        }
    }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;

    // Null when Windows gave no device context; there is nothing to paint then.
    HDC Dc() const { return m_dc; }

  private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};
