// A plain container for other controls: it paints its background (white, an optional picture and an
// optional border) and hands its children's notifications on to its own parent, so the window
// holding the frame handles them as if the children were its own.
#pragma once

#include "parts/controls/DrawnControl.h"

#include <functional>

class Frame final : public DrawnControl {
  public:
    void Create(HWND parent, int id, Place place, bool bordered);
    // The frame's own visibility, whether its window is shown or not.
    bool Visible() const;

    // Drawn over the white background, below the border.
    std::function<void(HDC, const RECT&)> onPaintPicture;

  private:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A grouping of the controls in it, which a reader finds as its children.
    AccessibleFacts Accessibility() const override;

    bool m_bordered = false;
};
