// A standard static text control placed in twips.
#pragma once

#include "base/Controls.h"

#include <functional>

class Label : public Control {
  public:
    // The style adds to a visible child static (SS_CENTER, SS_NOTIFY, WS_BORDER and the like). A
    // label made with SS_NOTIFY is one a person acts on: it is a tab stop, shows the focus and
    // takes Space and Enter as a click.
    void Create(HWND parent, int id, Place place, DWORD style);

    // A click on a label made with SS_NOTIFY.
    std::function<void()> onClick;
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    std::optional<LRESULT> KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintWithFocus();

    WindowSubclass m_keys;
    bool m_keyDown = false;
};
