// Registering and unregistering the context-menu library by running its own export on a worker
// thread.
#pragma once

#include "core/common/Error.h"

#include <windows.h>

#include <expected>
#include <string_view>

inline constexpr unsigned long kRegisterWaitMilliseconds = 10000;

// Runs "DllRegisterServer" (registering) or "DllUnregisterServer" of the library and waits for it
// at most the given time. An export that is still running keeps its library loaded for the rest of
// the process, so its code cannot vanish under it; the caller carries on.
//
// The value is the export's own result, when it returned within the wait. The error is the
// platform's, with the failing step as its source, when the library could not be loaded
// ("Register.LoadLibrary"), lacks the export ("Register.GetProcAddress"), no worker could be
// started ("Register.CreateThread") or the export's result could not be read
// ("Register.GetExitCodeThread"); it is WAIT_TIMEOUT ("Register.Wait") when the export had not
// returned. The settings window ignores it.
std::expected<HRESULT, Error> Register(std::wstring_view libraryPath, bool registering,
                                       unsigned long waitMilliseconds = kRegisterWaitMilliseconds);

// Lets the click that led here finish drawing, then registers when a file is at the path.
void RegisterLibrary(std::wstring_view libraryPath, bool registering);

// A 32-bit process cannot load a 64-bit library, so the 64-bit one is registered by the 64-bit
// system's own registration program (its system folder's regsvr32, silent, "/u" to unregister),
// which this waits for at most the given time. Under WOW64 only: elsewhere there is no 64-bit
// side to reach.
//
// The value is the program's exit code, 0 when the library's export succeeded. The error is the
// platform's when the system folder is unknown ("RegisterNative.GetSystemWindowsDirectory"), the
// program could not be started ("RegisterNative.CreateProcess") or its exit code read
// ("RegisterNative.GetExitCodeProcess"); it is WAIT_TIMEOUT ("RegisterNative.Wait") when the
// program had not ended, which then goes on by itself.
std::expected<DWORD, Error>
RegisterNative(std::wstring_view libraryPath, bool registering,
               unsigned long waitMilliseconds = kRegisterWaitMilliseconds);

// The program folder's context-menu libraries: "zyr.dll" for 32-bit file managers, and, when the
// program runs under WOW64 and the file is there, "zyr64.dll" for the 64-bit file manager of a
// 64-bit system. Each is skipped when its file is missing; results are not looked at.
void RegisterLibraries(std::wstring_view programFolder, bool registering);
