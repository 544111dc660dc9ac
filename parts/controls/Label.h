// A standard static text control placed in twips.
#pragma once

#include "base/AccessibleWindow.h"
#include "base/Controls.h"

#include <functional>
#include <string>

class Label : public Control {
  public:
    // The style adds to a visible child static (SS_CENTER, SS_NOTIFY, WS_BORDER and the like). A
    // label made with SS_NOTIFY is one a person acts on: it is a tab stop, shows the focus and
    // takes Space and Enter as a click.
    void Create(HWND parent, int id, Place place, DWORD style);

    // A click on a label made with SS_NOTIFY.
    std::function<void()> onClick;
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What a screen reader is told of a label made with SS_NOTIFY: a link named by its text. A
    // name set here names it instead, asked each time, and the text becomes its value (an edge's
    // side named, "on" its value); with a check set it is a check button, ticked as the check says.
    void SetAccessibleName(std::function<std::wstring()> name);
    void SetAccessibleCheck(std::function<bool()> ticked);

  private:
    AccessibleFacts Accessibility() const;
    std::optional<LRESULT> KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintWithFocus();

    WindowSubclass m_keys;
    bool m_keyDown = false;
    AccessibleWindow m_accessible;
    std::function<std::wstring()> m_accessibleName;
    std::function<bool()> m_ticked;
};
