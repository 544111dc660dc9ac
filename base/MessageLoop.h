// The user-interface thread's event handling: the main loop and letting pending events through.
#pragma once

// Handles every event already waiting, then returns (long walks and runs call this to stay
// responsive). False when the program has been asked to quit: the request stays queued for the
// main loop.
bool DoEvents();

// One turn of the loop of a thread that waits for work of another thread: true once the handle is
// signalled; false after this thread's waiting events have been handled or the timeout (in
// milliseconds) has passed. Once the program has been asked to quit (`quitting` is then set) only
// the handle is waited for: the request stays queued for the main loop.
bool WaitHandlingEvents(void* handle, unsigned long timeout, bool& quitting);

// Runs until the program asks to quit; returns the exit code it asked for.
int RunMessageLoop();

// The three calls above belong to the interface thread, the one that starts the process and makes
// the windows. A call from any other thread is a fault of its caller: it is told to a debugger
// (OutputDebugString) and counted here, for the tests to see.
int EventCallsOffTheInterfaceThread();

// While one exists, every window of the program shows the wait pointer.
class WaitPointer {
  public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    static bool Active();
};
