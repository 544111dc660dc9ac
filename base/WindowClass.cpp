// Window classes are registered once per name: windows load and unload many times, their classes
// stay until the program ends.
#include "base/WindowClass.h"

#include "core/common/LastError.h"

#include <set>
#include <string>

HINSTANCE ProgramInstance() {
    return ::GetModuleHandleW(nullptr);
}

void RegisterWindowClass(const WindowClass& windowClass, const char* source) {
    // Windows come and go on the one thread that runs the program's windows.
    static std::set<std::wstring> registered;
    if (registered.contains(windowClass.name)) {
        return;
    }
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.style = windowClass.style;
    description.lpfnWndProc = windowClass.procedure;
    description.hInstance = ProgramInstance();
    description.hCursor = windowClass.cursor;
    description.hbrBackground = windowClass.background;
    description.lpszClassName = windowClass.name;
    if (::RegisterClassExW(&description) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError(source);
    }
    registered.insert(windowClass.name);
}
