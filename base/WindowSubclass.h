// A window's messages met before its own procedure, through a chain of subclasses, and the
// children's notifications handed from their parent to the children's own objects.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

class WindowSubclass {
  public:
    // Answers a message itself, or leaves it (nullopt) to the window's own procedure.
    using Handler =
        std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass() = default;
    // Takes the subclass off a window that still lives.
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Throws Error when Windows refuses. The handler sees WM_NCDESTROY last, after the subclass has
    // come off; from then on the window is no more and Window() is null.
    void Attach(HWND window, Handler handler);
    HWND Window() const { return m_window; }

    // For the chain: the handler's answer (an escaping exception is reported and answers 0), and
    // the subclass coming off at the window's last message.
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Ended();

  private:
    HWND m_window = nullptr;
    Handler m_handler;
};

// The object of a child window: the notifications the child sends its parent come back to it.
class NotifiedChild {
  public:
    // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or WM_CTLCOLORSTATIC from this object's window; nullopt
    // leaves it to the parent.
    virtual std::optional<LRESULT> OnNotification(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  protected:
    ~NotifiedChild() = default;
};

// The child's notifications reach the object until UnbindChild; the object unbinds at WM_NCDESTROY
// of the child at the latest.
void BindChild(HWND child, NotifiedChild& object);
void UnbindChild(HWND child);

// Hands a parent's WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or WM_CTLCOLORSTATIC to the object of the
// child that sent it; nullopt for any other message, a menu's or an accelerator's, or a child
// without an object.
std::optional<LRESULT> RouteToChild(UINT message, WPARAM wParam, LPARAM lParam);
