// The drop zone's picture window: paints the picture scaled to the client area, sets the zone's
// pointer and hands every mouse action to the owner's handler.
#include "windows/dropzone/picDropZone.h"

#include "base/MessageLoop.h"
#include "base/PaintGuard.h"
#include "base/WinHandles.h"
#include "core/common/LastError.h"
#include "parts/controls/DrawnGdi.h"
#include "windows/common/DropTarget.h"

#include <string>

namespace {

constexpr const wchar_t* kClassName = L"ZYR.picDropZone";

bool IsMouseAction(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

} // namespace

void picDropZone::Create(HWND parent, int id, HBITMAP picture) {
    m_picture = picture;
    RECT client{};
    if (!::GetClientRect(parent, &client)) {
        ThrowLastError("picDropZone.Create");
    }
    // The double-click hides the drop zone, so the class must report it.
    CreateBoundWindow({.className = kClassName,
                       .classStyle = CS_DBLCLKS,
                       .style = WS_CHILD | WS_VISIBLE,
                       .place = client,
                       .parent = parent,
                       .id = id,
                       .source = "picDropZone.Create"});
}

void picDropZone::SetPointer(HCURSOR pointer) {
    m_pointer = pointer;
    POINT at{};
    if (Window() != nullptr && ::GetCursorPos(&at) && ::WindowFromPoint(at) == Window()) {
        ::SetCursor(pointer != nullptr ? pointer : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

void picDropZone::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    BITMAP size{};
    const UniqueMemoryDc memory(m_picture != nullptr ? ::CreateCompatibleDC(dc) : nullptr);
    const HDC source = memory.get();
    if (source == nullptr || ::GetObjectW(m_picture, sizeof(size), &size) == 0) {
        FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    } else {
        const SelectGuard selected(source, m_picture);
        ::StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, size.bmWidth,
                     size.bmHeight, SRCCOPY);
    }
}

LRESULT picDropZone::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        const PaintGuard paint(Window());
        if (paint.Dc() != nullptr) {
            Paint(paint.Dc());
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_DROPFILES: {
        const auto list = reinterpret_cast<HDROP>(wParam);
        if (onDropFiles) {
            onDropFiles(list);
        }
        ::DragFinish(list);
        return 0;
    }
    case WM_KEYDOWN:
        if (IsPasteKey(wParam) && onPaste) {
            onPaste();
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // During a long walk the form shows the wait pointer instead.
        if (LOWORD(lParam) == HTCLIENT && m_pointer != nullptr && !WaitPointer::Active()) {
            ::SetCursor(m_pointer);
            return TRUE;
        }
        break;
    default:
        if (IsMouseAction(message) && onMouse) {
            onMouse(message, wParam, lParam);
            return 0;
        }
        break;
    }
    return ::DefWindowProcW(Window(), message, wParam, lParam);
}
