// Registering and unregistering the context-menu library by running its own export on a worker
// thread.
#pragma once

#include <string_view>

// What Register reports; the settings window ignores it.
inline constexpr int kRegisterDone = 1;         // the export returned within the wait
inline constexpr int kRegisterStillRunning = 0; // the export had not returned: library kept loaded
inline constexpr int kRegisterNoLibrary = -2;   // the library could not be loaded
inline constexpr int kRegisterNoExport = -3;    // the library lacks the export
inline constexpr int kRegisterNoThread = -4;    // the worker thread could not be started

inline constexpr unsigned long kRegisterWaitMilliseconds = 10000;

// Runs "DllRegisterServer" (registering) or "DllUnregisterServer" of the library and waits for it
// at most the given time. An export that is still running keeps its library loaded for the rest of
// the process, so its code cannot vanish under it; the caller carries on.
int Register(std::wstring_view libraryPath, bool registering,
             unsigned long waitMilliseconds = kRegisterWaitMilliseconds);

// Lets the click that led here finish drawing, then registers when a file is at the path.
void RegisterLibrary(std::wstring_view libraryPath, bool registering);
