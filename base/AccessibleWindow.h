// What a screen reader is told of a window that the program draws or handles itself. The platform's
// standard object for the window's client answers everything else (place, parent, children, hit
// testing); the name, role, state, value and default action are asked of the window's
// AccessibleWindow each time a reader asks, so they are never stale, and an object a reader still
// holds after the window has gone answers that it is disconnected.
#pragma once

#include "base/AccessibleFacts.h"
#include "base/WindowSubclass.h"

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AccessibleWindow {
  public:
    using FactsSource = std::function<AccessibleFacts()>;
    using Action = std::function<void()>;

    AccessibleWindow() = default;
    ~AccessibleWindow();
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // From now on WM_GETOBJECT for the window's client answers with an object that asks `facts`;
    // the other objects a reader asks for get the window's default handling. A reader's default
    // action runs `action` on a later turn of the message loop: what it opens (a message box)
    // must not keep the reader waiting. Throws Error when Windows refuses the subclass.
    void Attach(HWND window, FactsSource facts, Action action = {});

    // The facts as a reader is told them: the window's own, with the states the window shows.
    AccessibleFacts Facts() const;
    // Queues the default action for the next turn of the message loop.
    void QueueDefaultAction() const;

  private:
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

    WindowSubclass m_subclass;
    // The subclass forgets the window before its last message, at which the table's entry goes.
    HWND m_window = nullptr;
    FactsSource m_facts;
    Action m_action;
};

// The AccessibleWindow attached to a window of the calling thread; null once either has gone.
const AccessibleWindow* FindAccessibleWindow(HWND window);

// The name a label's text gives the control beside it: without the colon that ends a caption.
std::wstring LabelName(std::wstring_view text);

// The window's text as the name of the control it labels, as LabelName gives it.
std::wstring NameFromText(HWND label);
