// A drawn progress bar: a share of its width filled in a colour, optionally with the share as text.
#pragma once

#include "parts/controls/DrawnControl.h"

// The share of a progress bar drawn for a value: Value × 100 / Max + Min, rounded half to even;
// 0 when Max is 0.
int ProgressPercent(int value, int min, int max);

class XP_ProgressBar final : public DrawnControl {
  public:
    void Create(HWND parent, int id, Place place);

    void SetMin(int min);
    void SetMax(int max);
    // Stores the percentage of the value and redraws.
    void SetValue(int value);
    void SetColor(COLORREF color);
    // The drawing style, 0 to 9; 4 is an etched frame with a gradient bar, 9 a glossy bar.
    void SetScrolling(int style);
    void SetShowText(bool show);
    // The font is the caller's and must outlive the bar; null gives the default font.
    void SetFont(HFONT font);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    // The stored percentage; above 100 it is drawn as 100.
    int Percent() const { return m_percent; }
    COLORREF Color() const { return m_color; }
    int Scrolling() const { return m_style; }
    bool ShowText() const { return m_showText; }
    // The width in pixels the bar covers now, inside the frame the style draws.
    int FilledWidth() const;
    // The width in pixels the bar can cover at 100 percent.
    int InnerWidth() const;
    // The text shown with ShowText: the drawn percentage, a blank and "%".
    std::wstring Text() const;

  private:
    void Paint(HDC dc, const RECT& client) override;
    // A progress bar whose value is the drawn percentage ("45%"); the name is the one set.
    AccessibleFacts Accessibility() const override;
    RECT InnerRect(const RECT& client) const;
    void UpdatePercent();

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    int m_percent = 0;
    COLORREF m_color = RGB(0, 192, 0);
    int m_style = 9;
    bool m_showText = false;
    HFONT m_font = nullptr;
};
