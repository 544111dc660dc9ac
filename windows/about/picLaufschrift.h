// The about window's ticker: the credits text printed twice in a row from a horizontal position,
// cyan on black.
#pragma once

#include "parts/controls/DrawnControl.h"

#include <windows.h>

#include <string>
#include <string_view>

class picLaufschrift final : public DrawnControl {
  public:
    void Create(HWND parent, int id, Place place, HFONT font);

    void SetText(std::wstring_view text);
    const std::wstring& Text() const { return m_text; }
    // The text's width in the box's units (pixels).
    int TextWidth() const;

    void SetPosition(int position);
    int Position() const { return m_position; }

  private:
    void Paint(HDC dc, const RECT& client) override;
    // A graphic named by the text it runs: a reader reads the credits whole.
    AccessibleFacts Accessibility() const override;

    std::wstring m_text;
    HFONT m_font = nullptr; // the window's
    int m_position = 1;
};
