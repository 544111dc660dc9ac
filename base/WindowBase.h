// The base of every window the program makes of a class of its own: it registers the class once
// with its procedure, owns the window, binds it to the object through the window's user data from
// WM_NCCREATE to WM_NCDESTROY, the last message a window receives, and keeps the handlers'
// exceptions from crossing into the platform.
#pragma once

#include <windows.h>

// A window and its class, as the object that is to receive its messages asks for them.
struct WindowRequest {
    // The class, registered the first time its name comes, with the base's procedure.
    const wchar_t* className;
    UINT classStyle = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // The window.
    DWORD style = 0;
    DWORD exStyle = 0;
    // In pixels: within the parent's client area for a child, on the screen for any other.
    RECT place{};
    // The parent of a child, the owner of a pop-up, HWND_MESSAGE for a message-only window.
    HWND parent = nullptr;
    // A child's identifier.
    int id = 0;
    // The Error's source when Windows refuses the class or the window.
    const char* source = "WindowBase.Create";
};

class WindowBase {
  public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

  protected:
    WindowBase() = default;
    // A window still there is let go of first and destroyed after: the messages of its end must
    // not reach an object whose derived parts are gone already.
    virtual ~WindowBase();

    // Creates the window bound to this object; throws Error when Windows refuses. The window's
    // messages reach Dispatch from WM_NCCREATE on, the ones before it DefWindowProc.
    void CreateBoundWindow(const WindowRequest& request);
    // The window; null before it is created and from its WM_NCDESTROY on.
    HWND Window() const { return m_hwnd; }

    // Every message of the window up to its WM_NCDESTROY, which the base answers itself. An
    // exception that escapes is reported (ReportEscapedException) and the message answered with 0;
    // the window goes on.
    virtual LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
};
