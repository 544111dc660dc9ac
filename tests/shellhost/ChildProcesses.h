// Watches the processes the test program starts, directly or through the library, with a job
// object: how many were started, and waiting until the next one has ended.
#pragma once

#include <windows.h>

// The test process joins the job on first use; every process it starts joins with it.
class ChildProcesses {
  public:
    static ChildProcesses& Instance();

    // Processes ever in the job, the test program included.
    DWORD Started() const;

    // Forgets the notices of processes that ended before now.
    void ForgetEnded();

    // Waits (at most a minute, so a missing child fails the test instead of hanging it) until a
    // process other than the test program has ended; false when none did.
    bool WaitForEnd();

    // Waits (at most two minutes) for the next process other than the test program to join the
    // job, and returns its id; 0 when none did. Notices of ended processes are passed over.
    DWORD WaitForStart();

  private:
    ChildProcesses();

    HANDLE m_job = nullptr;
    HANDLE m_port = nullptr;
};
