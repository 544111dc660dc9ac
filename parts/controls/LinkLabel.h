// A label a person acts on: a standard static text control that shows its text in its own colour
// on its own background, the hand pointer over it, and reports a click. It is a tab stop, shows the
// focus and takes Space and Enter as a click; a screen reader is told it is a link, or a check
// button. The static draws the text itself, so it keeps the platform's layout of a label's text.
#pragma once

#include "base/AccessibleWindow.h"
#include "base/Controls.h"
#include "base/WinHandles.h"

#include <functional>
#include <optional>
#include <string>

struct LinkLook {
    COLORREF text;
    COLORREF background;
};

class LinkLabel final : public Control {
  public:
    // The style adds to a visible child static that reports clicks (SS_CENTER, SS_NOPREFIX,
    // WS_BORDER and the like). Throws Error when Windows refuses the control.
    void Create(HWND parent, int id, Place place, DWORD style, LinkLook look);

    // A click with the mouse, Space or Enter, or a reader's default action.
    std::function<void()> onClick;
    // The click the static reports, and the colours it asks its parent for when it draws.
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What a screen reader is told: a link named by its text. A name set here names it instead,
    // asked each time, and the text becomes its value (an edge's side named, "on" its value); with
    // a check set it is a check button, ticked as the check says.
    void SetAccessibleName(std::function<std::wstring()> name);
    void SetAccessibleCheck(std::function<bool()> ticked);

  private:
    AccessibleFacts Accessibility() const;
    // The keys, the focus frame and the pointer, before the static's own procedure.
    std::optional<LRESULT> OwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintWithFocus();
    void Click();

    WindowSubclass m_messages;
    AccessibleWindow m_accessible;
    COLORREF m_textColour = 0;
    UniqueHbrush m_background;
    bool m_keyDown = false;
    std::function<std::wstring()> m_accessibleName;
    std::function<bool()> m_ticked;
};
