// Owning wrappers for the few handle kinds the context-menu library holds; the library links
// nothing of the program, so it keeps its own traits on top of the shared template.
#pragma once

#include "app/UniqueHandle.h"

#include <windows.h>

struct ShellBitmapTraits {
    using Type = HBITMAP;
    static HBITMAP Invalid() { return nullptr; }
    static void Close(HBITMAP bitmap) { ::DeleteObject(bitmap); }
};
using ShellBitmap = UniqueHandle<ShellBitmapTraits>;

struct ShellRegistryKeyTraits {
    using Type = HKEY;
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY key) { ::RegCloseKey(key); }
};
using ShellRegistryKey = UniqueHandle<ShellRegistryKeyTraits>;

struct ShellKernelHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
using ShellKernelHandle = UniqueHandle<ShellKernelHandleTraits>;
