// Owning wrappers for the window and drawing handle kinds, and the kernel's (KernelHandles.h).
#pragma once

#include "core/common/KernelHandles.h"
#include "core/common/UniqueHandle.h"

#include <windows.h>

struct WindowTraits {
    using Type = HWND;
    static HWND Invalid() { return nullptr; }
    static void Close(HWND window) { ::DestroyWindow(window); }
};
using UniqueHwnd = UniqueHandle<WindowTraits>;

template <class T> struct GdiObjectTraits {
    using Type = T;
    static T Invalid() { return nullptr; }
    static void Close(T object) { ::DeleteObject(object); }
};
using UniqueHfont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueHbitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueHbrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;

struct IconTraits {
    using Type = HICON;
    static HICON Invalid() { return nullptr; }
    static void Close(HICON icon) { ::DestroyIcon(icon); }
};
using UniqueHicon = UniqueHandle<IconTraits>;

struct MenuTraits {
    using Type = HMENU;
    static HMENU Invalid() { return nullptr; }
    static void Close(HMENU menu) { ::DestroyMenu(menu); }
};
using UniqueHmenu = UniqueHandle<MenuTraits>;

struct RegistryKeyTraits {
    using Type = HKEY;
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY key) { ::RegCloseKey(key); }
};
using UniqueHkey = UniqueHandle<RegistryKeyTraits>;

struct GlobalTraits {
    using Type = HGLOBAL;
    static HGLOBAL Invalid() { return nullptr; }
    static void Close(HGLOBAL memory) { ::GlobalFree(memory); }
};
using UniqueHglobal = UniqueHandle<GlobalTraits>;

// Memory device contexts made by CreateCompatibleDC.
struct MemoryDcTraits {
    using Type = HDC;
    static HDC Invalid() { return nullptr; }
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;

// A window's device context from GetDC (the screen's for a null window), given back when it ends.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~WindowDc() {
        if (m_dc != nullptr) {
            ::ReleaseDC(m_window, m_dc);
        }
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return m_dc; }

  private:
    HWND m_window;
    HDC m_dc;
};
