// picDropZone: the drop zone's face, a picture filling its window's client area, with the zone's
// own pointer; its mouse actions and the paste key go to the owning window's handlers.
#pragma once

#include "base/WindowBase.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>

class picDropZone final : public WindowBase {
  public:
    picDropZone() = default;

    // A child covering the parent's client area; throws Error when Windows refuses. The picture
    // stays the caller's; a null picture leaves the face in the button colour.
    void Create(HWND parent, int id, HBITMAP picture);
    // Null once the parent has destroyed the window with itself.
    HWND Hwnd() const { return Window(); }

    // The pointer shown over the picture from now on, also at once when the mouse is over it.
    void SetPointer(HCURSOR pointer);

    // Button presses and releases, moves and the double-click, with the message's parameters.
    std::function<void(UINT message, WPARAM buttons, LPARAM position)> onMouse;
    // A WM_DROPFILES file list; the list is released after the call.
    std::function<void(HDROP list)> onDropFiles;
    // Ctrl+V while the picture has the focus.
    std::function<void()> onPaste;

  private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc);

    HBITMAP m_picture = nullptr;
    HCURSOR m_pointer = nullptr;
};
