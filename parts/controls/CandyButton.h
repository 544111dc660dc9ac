// A drawn push button with a rounded, glossy face in one of the program's colour sets.
#pragma once

#include "parts/controls/DrawnControl.h"

#include <functional>
#include <string>
#include <string_view>

struct CandyColors {
    COLORREF up;     // face at rest
    COLORREF hover;  // face under the mouse
    COLORREF down;   // face while pressed
    COLORREF bright; // highlight
    int borderBrightness;
};

// Every button but one.
inline constexpr CandyColors kCandyStandard{RGB(80, 153, 233), RGB(144, 192, 255),
                                            RGB(80, 153, 233), RGB(176, 237, 255), 0};
// The hot-region confirmation button of the settings window.
inline constexpr CandyColors kCandyHotRegion{RGB(32, 103, 208), RGB(80, 153, 233),
                                             RGB(16, 103, 160), RGB(176, 237, 255), 1};

class CandyButton final : public DrawnControl {
  public:
    enum class Face { Up, Hover, Down };

    void Create(HWND parent, int id, Place place);

    void SetCaption(std::wstring_view caption);
    const std::wstring& Caption() const { return m_caption; }
    // The font is the caller's and must outlive the button; null gives the default font.
    void SetFont(HFONT font);
    HFONT Font() const { return m_font; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    void SetColors(const CandyColors& colors);
    const CandyColors& Colors() const { return m_colors; }

    // The face drawn now.
    Face CurrentFace() const;

    // Raised by a mouse click, by Enter or Space released while the enabled button has the focus,
    // and by BM_CLICK (Enter pressing the window's default button).
    std::function<void()> onClick;

  private:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A push button named by its caption, pressed while its face is down.
    AccessibleFacts Accessibility() const override;
    void SetState(bool hover, bool mouseDown, bool keyDown);
    bool PointerInside(LPARAM lParam) const;

    std::wstring m_caption;
    HFONT m_font = nullptr;
    bool m_enabled = true;
    CandyColors m_colors = kCandyStandard;
    bool m_hover = false;
    bool m_mouseDown = false;
    bool m_keyDown = false;
};
