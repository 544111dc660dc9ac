// The one way the program registers a window class of its own module.
#pragma once

#include <windows.h>

struct WindowClass {
    const wchar_t* name;
    WNDPROC procedure;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// The module the program's window classes belong to.
HINSTANCE ProgramInstance();

// Registers the class the first time its name comes; later calls with the same name, and a class
// already registered by the module, are left alone. Throws Error, with the source, when Windows
// refuses.
void RegisterWindowClass(const WindowClass& windowClass, const char* source);
