// Library-wide state: the module handle stored at attach and the module count of live COM objects
// and server locks, plus the library's own path, from which the program beside it is found.
#pragma once

#include <string>

#include <windows.h>

void SetModuleHandle(HINSTANCE module);
HINSTANCE ModuleHandle();

// The library stays loaded while any factory or handler lives and while the shell holds a lock
// taken through IClassFactory::LockServer; each of them adds one to the module count.
void LockModule();
void UnlockModule();
bool ModuleInUse();

// One count on the module for as long as it lives. A COM object declares it as its first member,
// so it goes last, after every other member has been released: until then the object's code still
// runs and DllCanUnloadNow must not say S_OK.
class ModuleReference {
  public:
    ModuleReference() { LockModule(); }
    ModuleReference(const ModuleReference&) = delete;
    ModuleReference& operator=(const ModuleReference&) = delete;
    ~ModuleReference() { UnlockModule(); }
};

// The library's full path; empty when the platform cannot tell it. May throw std::bad_alloc.
std::wstring LibraryPath();

// The library's folder with its trailing backslash; empty when the path is unknown.
std::wstring LibraryFolder();
