// clsTooltips: one tooltip window of a form, topmost, with a tip per control; the window goes when
// the object goes.
#pragma once

#include "base/WinHandles.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

class clsTooltips {
  public:
    // The style adds to the tooltip class's own (64 gives balloons); throws Error when Windows
    // refuses the window.
    clsTooltips(HWND owner, std::uint32_t style);

    HWND Hwnd() const { return m_window.get(); }

    // The text shows while the pointer rests on the control.
    void AddTool(HWND control, std::wstring_view text);
    // The control's text; empty for a control without a tip.
    std::wstring ToolText(HWND control) const;
    void SetMaxTipWidth(int pixels);
    // The icon is one of the platform's TTI_ values.
    void SetTitle(std::wstring_view title, int icon);

  private:
    UniqueHwnd m_window;
};
