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
