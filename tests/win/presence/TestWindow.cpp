// One window class for all presence tests; nothing is drawn, the tests look at places and styles.
#include "TestWindow.h"

namespace {

constexpr const wchar_t* kClassName = L"ZyrPresenceTestWindow";

void RegisterOnce() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

UniqueHwnd MakeTestWindow(int left, int top, int width, int height, bool visible) {
    RegisterOnce();
    UniqueHwnd window(::CreateWindowExW(
        WS_EX_TOOLWINDOW, kClassName, L"presence", WS_POPUP | (visible ? WS_VISIBLE : 0), left, top,
        width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    return window;
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT WorkAreaRect() {
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
