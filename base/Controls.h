// Thin wrappers over the standard controls a form places on itself; the form's window owns them.
#pragma once

#include "base/WindowSubclass.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Left, top, width, height in twips, relative to the parent's client area.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// The window belongs to its parent, which destroys it; the wrapper learns of the end and lets go of
// the handle by itself.
class Control : public NotifiedChild {
  public:
    Control() = default;
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    int Id() const { return m_id; }
    void SetText(std::wstring_view text);
    std::wstring Text() const;
    void SetVisible(bool visible);

    // The control's own notifications (WM_COMMAND and the like); none by default.
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    void Create(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                Place place);

  private:
    HWND m_hwnd = nullptr;
    WindowSubclass m_subclass;
    int m_id = 0;
};

// While one exists, the control does not draw itself: a visible list filled with thousands of
// entries otherwise redraws its scroll bar for each one. Drawn anew, whole, when it goes.
class DrawingPaused {
  public:
    explicit DrawingPaused(const Control& control);
    ~DrawingPaused();
    DrawingPaused(const DrawingPaused&) = delete;
    DrawingPaused& operator=(const DrawingPaused&) = delete;

  private:
    HWND m_window;
};

class ListBox : public Control {
  public:
    void Create(HWND parent, int id, Place place, bool visible);
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;
};

class ComboBox : public Control {
  public:
    // A drop-down list the user can pick from but not type into, unsorted.
    void Create(HWND parent, int id, Place place);
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;

    // The user picked another item.
    std::function<void()> onClick;
    std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) override;
};
