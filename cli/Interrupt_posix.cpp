// SIGINT, SIGTERM and SIGHUP on Linux: the terminal gets its echo back if a hidden prompt is open,
// the live temporaries are unlinked, then the signal is raised again with its default action, so
// the caller sees the process end by that signal as before.
#include "cli/Interrupt.h"

#include "cli/Console.h"
#include "core/files/LiveTemporaries.h"

#include <csignal>

namespace {

void OnSignal(int signal) {
    RestoreTerminal();
    RemoveLiveTemporaries();
    // The handler was reset on entry (SA_RESETHAND); the signal stays blocked until this returns,
    // then ends the process.
    ::raise(signal);
}

} // namespace

void RemoveTemporariesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signal); // one handler at a time, whichever signal comes
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        // A signal ignored by whoever started the tool (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}
