// A button drawn as one of three pictures: at rest, under the mouse and while pressed.
#pragma once

#include "parts/controls/DrawnControl.h"

#include <functional>
#include <string>
#include <string_view>

class PictureButton final : public DrawnControl {
  public:
    enum class Face { Rest, Hover, Down };

    void Create(HWND parent, int id, Place place);

    // The bitmaps are the caller's and must outlive the button; a missing hover or down picture
    // falls back to the picture at rest.
    void SetPictures(HBITMAP rest, HBITMAP hover, HBITMAP down);
    void SetTooltip(std::wstring_view text);
    const std::wstring& Tooltip() const { return m_tooltip; }
    // The tooltip window, null until a tooltip text is set on a created button.
    HWND TooltipWindow() const { return m_tooltipWindow; }

    Face CurrentFace() const { return m_face; }

    // Raised by a mouse click, and by Enter or Space released while the button has the focus.
    std::function<void()> onClick;

  private:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A push button named by its tooltip, pressed while its face is down.
    AccessibleFacts Accessibility() const override;
    void SetFace(Face face);
    void CheckPointerLeft();
    void UpdateTooltip();

    HBITMAP m_rest = nullptr;
    HBITMAP m_hover = nullptr;
    HBITMAP m_down = nullptr;
    std::wstring m_tooltip;
    // Owned by the button's window, so Windows destroys it together with the button.
    HWND m_tooltipWindow = nullptr;
    Face m_face = Face::Rest;
    bool m_pressed = false;
    bool m_keyDown = false;
    bool m_watching = false;
};
