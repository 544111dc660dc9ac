// Library-wide state: the module handle stored at attach and the count of live COM objects,
// plus the library's own path, from which the program beside it is found.
#pragma once

#include <string>

#include <windows.h>

void SetModuleHandle(HINSTANCE module);
HINSTANCE ModuleHandle();

// Every factory and handler raises the count when it is made and lowers it when it dies.
void ObjectCreated();
void ObjectDestroyed();
bool ObjectsAlive();

// The library's full path; empty when the platform cannot tell it. May throw std::bad_alloc.
std::wstring LibraryPath();

// The library's folder with its trailing backslash; empty when the path is unknown.
std::wstring LibraryFolder();
