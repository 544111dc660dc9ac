// The host window and client-area capture shared by the control tests and the gallery.
#include "ControlHost.h"

#include "base/WindowSubclass.h"

#include <optional>

namespace {

// As the program's windows do, the host hands its children's notifications to their objects.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = RouteToChild(message, wParam, lParam)) {
        return *answer;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND CreateControlHost(int left, int top, int width, int height) {
    // The lambda runs once, on the first call, because registering the same class name again would
    // fail. Later calls reuse its result, a failure included.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &HostProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // WNDCLASSEXW takes a system colour index plus one in place of a brush handle.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"ZYR.Test.ControlHost";
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    // The caller gives the client size. AdjustWindowRectEx moves left and top below zero to make
    // room for frame and caption, so the outer size is a difference: a width of 400 with 8 pixels
    // of frame on each side runs from -8 to 408, which is 416.
    RECT outer{0, 0, width, height};
    ::AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = ::CreateWindowExW(0, L"ZYR.Test.ControlHost", L"Controls",
                                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top,
                                          outer.right - outer.left, outer.bottom - outer.top,
                                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
    }
    return window;
}

// Has the window draw itself into a memory bitmap through WM_PRINTCLIENT, so what covers it on the
// screen does not matter. The message is sent, not posted: the drawing is done when the call
// returns.
Capture::Capture(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    // A negative height makes the bitmap top-down, so row 0 is the top row and the pixels follow
    // client coordinates.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory != nullptr && bitmap != nullptr) {
        const HGDIOBJ previous = ::SelectObject(memory, bitmap);
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        ::GdiFlush();
        // GDI may batch its drawing, so the bits are read only after the flush.
        const auto* raw = static_cast<const DWORD*>(bits);
        m_pixels.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
        for (int i = 0; i < m_width * m_height; ++i) {
            const DWORD pixel = raw[i];
            // The bitmap keeps blue in the lowest byte, a COLORREF red: 0x00FF0000 becomes
            // RGB(255, 0, 0).
            m_pixels.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
        }
        ::SelectObject(memory, previous);
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    if (memory != nullptr) {
        ::DeleteDC(memory);
    }
    ::ReleaseDC(nullptr, screen);
}

COLORREF Capture::At(int x, int y) const {
    // Valid positions run from 0 to width - 1 and height - 1; others give CLR_INVALID, which no
    // RGB value equals.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return CLR_INVALID;
    }
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}
