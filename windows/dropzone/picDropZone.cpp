// The drop zone's picture window: paints the picture scaled to the client area, sets the zone's
// pointer and hands every mouse action to the owner's handler.
#include "windows/dropzone/picDropZone.h"

#include "base/Form.h"
#include "base/MessageLoop.h"
#include "base/PaintGuard.h"
#include "base/WinHandles.h"
#include "base/WindowClass.h"
#include "core/common/Error.h"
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

picDropZone::~picDropZone() {
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hwnd);
    }
}

void picDropZone::Create(HWND parent, int id, HBITMAP picture) {
    // The double-click hides the drop zone, so the class must report it.
    RegisterWindowClass(
        {.name = kClassName, .procedure = &RoutedWindowProc<picDropZone>, .style = CS_DBLCLKS},
        "picDropZone.RegisterClass");
    m_picture = picture;
    RECT client{};
    if (!::GetClientRect(parent, &client)) {
        ThrowLastError("picDropZone.Create");
    }
    const HWND window = ::CreateWindowExW(
        0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), this);
    if (window == nullptr) {
        ThrowLastError("picDropZone.Create");
    }
}

void picDropZone::SetPointer(HCURSOR pointer) {
    m_pointer = pointer;
    POINT at{};
    if (m_hwnd != nullptr && ::GetCursorPos(&at) && ::WindowFromPoint(at) == m_hwnd) {
        ::SetCursor(pointer != nullptr ? pointer : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

void picDropZone::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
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
        const PaintGuard paint(m_hwnd);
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
    return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
}
