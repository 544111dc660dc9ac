// Ctrl+C, Ctrl+Break and closing the console on Windows: the handler runs on a thread of its own,
// puts back the console's echo if a hidden prompt is open, deletes the live temporaries and lets
// the default handling end the process. The files are still open on the working thread, so each
// goes when the ending process closes it.
#include "cli/Interrupt.h"

#include "cli/Console.h"
#include "core/files/LiveTemporaries.h"

#include <windows.h>

namespace {

BOOL WINAPI OnConsoleEvent(DWORD) {
    RestoreTerminal();
    RemoveLiveTemporaries();
    return FALSE; // not handled: the process ends as it would have
}

} // namespace

void RemoveTemporariesOnInterrupt() {
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
