// The common base of the program's top-level windows: a window base that loads lazily and turns
// messages into handler calls.
#pragma once

#include "base/WindowBase.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

struct FormClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    int widthTwips; // outer size
    int heightTwips;
};

class Form : public WindowBase {
  public:
    ~Form() override;

    // Touching a window that is not loaded loads it, hidden.
    HWND Hwnd();
    bool IsLoaded() const { return Window() != nullptr; }

    // Creates the window hidden and runs its load step; a window loaded or loading is left alone.
    void Load();
    // Runs the unload step and destroys the window with its controls.
    void Unload();

    void Show();
    void Hide();
    bool Visible();
    void SetCaption(std::wstring_view text);

    // Outer edges and size in twips.
    double Left();
    double Top();
    double Width();
    double Height();
    void Move(double leftTwips, double topTwips);
    // Moves the window to the middle of the screen (CentredEdge on each axis).
    void CentreOnScreen();

    // The controls Tab goes through, in order (Shift+Tab backwards); the first of them that can
    // take it has the focus when the window is shown.
    void SetTabOrder(std::vector<HWND> controls);
    const std::vector<HWND>& TabOrder() const { return m_tabOrder; }
    // The button Enter presses when the control with the focus does not take Enter itself.
    void SetDefaultButton(HWND button) { m_defaultButton = button; }
    // Gives the focus to the first control of the tab order that can take it (to the window
    // itself when none can).
    void FocusFirstControl();

  protected:
    explicit Form(FormClass windowClass) : m_class(windowClass) {}

    virtual void OnLoad() {}
    virtual void OnUnload() {}
    virtual void OnCommand(int id, int notification, HWND control);
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Enter where the focused control does not take it: presses the default button.
    virtual void OnEnterKey();

  private:
    // A child's notification goes to the child's object first; the rest to the form's handlers.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    RECT WindowRect();
    // Tab, Enter and Esc before they reach the focused control; true when acted on.
    bool OnNavigationKey(const MSG& key);
    // Activation: the focus goes back to the control that had it, or to the first one.
    void OnActivate(bool active);
    // The control that had the focus when the window was left, else the first of the tab order
    // that can take it; null when none can.
    HWND FocusTarget() const;

    FormClass m_class;
    bool m_loading = false;
    bool m_unloading = false;
    std::vector<HWND> m_tabOrder;
    HWND m_defaultButton = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND m_lastFocus = nullptr;
};

// The hidden top-level window that owns the program's forms; without it every form would get a
// taskbar button, with it only a form with WS_EX_APPWINDOW gets one.
HWND ApplicationWindow();
