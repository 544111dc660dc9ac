// The user-interface thread's event handling: the main loop and letting pending events through.
#pragma once

// Handles every event already waiting, then returns (long walks and runs call this to stay
// responsive). False when the program has been asked to quit: the request stays queued for the
// main loop.
bool DoEvents();

// Runs until the program asks to quit; returns the exit code it asked for.
int RunMessageLoop();

// While one exists, every window of the program shows the wait pointer.
class WaitPointer {
  public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    static bool Active();
};
