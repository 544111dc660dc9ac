// The base of the program's drawn controls: one window class, messages turned into calls on the
// control's object, painting through an off-screen bitmap so nothing flickers.
#pragma once

#include "base/AccessibleWindow.h"
#include "base/Controls.h"
#include "base/WindowBase.h"
#include "core/common/Error.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// Error 380, invalid property value, for a value a control cannot take.
Error InvalidPropertyValue(const char* source);

class DrawnControl : public WindowBase {
  public:
    DrawnControl() = default;

    HWND Hwnd() const { return Window(); }
    int Id() const { return m_id; }
    void SetVisible(bool visible);
    // Moves the control to a place given in twips within its parent.
    void Move(Place place);
    bool Focused() const { return m_focused; }
    // The name a screen reader is told, asked each time, in place of the control's own (its
    // caption or tooltip): for a control without one, or whose caption is no word ("A", "*").
    void SetAccessibleName(std::function<std::wstring()> name);

  protected:
    // Creates the child window at a place given in twips; throws Error when Windows refuses.
    void CreateWindowFor(HWND parent, int id, Place place, DWORD style);
    // Marks the whole control for redrawing; the next paint draws the current state.
    void Invalidate();
    // Draws the current state into the off-screen device context, which covers the client area.
    virtual void Paint(HDC dc, const RECT& client) = 0;
    // Messages the control handles itself; the rest goes to DefWindowProc.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The dotted frame of a control with the keyboard focus, a few pixels inside its edge.
    void DrawFocusFrame(HDC dc, const RECT& client) const;
    // What a screen reader is told of the control, asked each time it asks. A control with a
    // default action takes it as BM_CLICK.
    virtual AccessibleFacts Accessibility() const;
    // The name set with SetAccessibleName, else the control's own.
    std::wstring AccessibleName(std::wstring_view own) const;
    // Tells a screen reader that a fact changed (EVENT_OBJECT_VALUECHANGE, ..._NAMECHANGE): it
    // reads the focused control again, and a slider moved with the keys is heard at once.
    void NotifyReader(DWORD event) const;

  private:
    // Painting, then the control's own messages.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintNow(HDC target);

    int m_id = 0;
    bool m_focused = false;
    std::function<std::wstring()> m_accessibleName;
    AccessibleWindow m_accessible;
};
