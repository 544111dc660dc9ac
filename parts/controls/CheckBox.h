// A standard check box whose state only code changes: a user's click and a change by code both go
// through SetValue, so either one raises the click event.
#pragma once

#include "base/Controls.h"

#include <functional>

class CheckBox : public Control {
  public:
    void Create(HWND parent, int id, Place place);

    // 1 ticked, 0 cleared.
    int Value() const;
    // Any value other than 0 ticks the box; a change of state raises onClick.
    void SetValue(int value);
    // What the platform's click notification leads to: the opposite state.
    void Click();
    // The platform's click notification: Click.
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> onClick;
};
