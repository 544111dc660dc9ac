// The program's runs: the two run lists and one run at a time over either of them, its work on
// worker threads (several files at once) while this thread shows the progress window and keeps
// handling events.
#pragma once

#include "base/WinHandles.h"
#include "core/crypto/SecureBuffer.h"
#include "core/runs/RunJob.h"
#include "core/runs/RunList.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

class Runs {
  public:
    Runs();
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // The run lists: containers to decrypt and files to encrypt, in the order they were queued.
    RunList& lstDateienDec() { return m_lstDateienDec; }
    RunList& lstDateienEnc() { return m_lstDateienEnc; }

    // The runs over the two lists with the confirmed pass phrase. They return when the list is done
    // or the run has failed, and report their failure themselves. Refused (nothing happens) while
    // the run lock is held.
    void Encrypt(const SecureText& passPhrase);
    void Decrypt(const SecureText& passPhrase);

    bool Running() const { return m_job != nullptr; }
    // The run lock: a run or a walk (class Walk) is going. Meanwhile no drop is taken, no run and
    // no favourites run starts.
    bool Busy() const { return m_job != nullptr || m_walks > 0; }

    // Exit during a run or a walk: the run's files at work are finished, no other is started, a
    // walk stops, and once all have returned `message` is posted to `window`. False when the lock
    // is free.
    bool ExitAfterCurrentFile(HWND window, UINT message);
    // The session is ending: returns once the files at work are finished; no other is started,
    // and a walk stops.
    void FinishCurrentFileNow();

    // The Progress event of the earliest file at work, raised on this thread: moves the bar.
    void EncryptTwofish_Progress(std::int32_t percentage);

    // Seams for tests: every Progress event after the bar has moved, and a look at each output
    // once it is complete (on the worker thread, before it is read back).
    std::function<void(std::int32_t percentage)> onProgress;
    std::function<void(const std::filesystem::path& output)> afterOutputWritten;
    // Seam for tests: called on a walk's thread before its work.
    std::function<void()> beforeWalkWork;
    // Seams for tests: how many files are at work at once (0: one per hardware thread), and a
    // look at each source after the run has destroyed it, or tried to (on a worker, one source at
    // a time).
    unsigned workers = 0;
    std::function<void(const std::wstring& source)> afterSourceDestroyed;

  private:
    friend class Walk;
    // Posts the Exit that was chosen while the lock was held, once nothing holds it.
    void ExitIfChosen();

    void Run(RunList& list, RunDirection direction, const SecureText& passPhrase);
    // Handles the job's events until its work has ended; false with the failure's event.
    bool Follow(RunJob& job, const std::vector<std::wstring>& entries, RunEvent& failure);
    void Handle(const RunEvent& event, const std::vector<std::wstring>& entries);

    RunList m_lstDateienDec;
    RunList m_lstDateienEnc;
    RunJob* m_job = nullptr;
    UniqueKernelHandle m_wake;
    int m_walks = 0;
    std::stop_source m_walkStop;
    HWND m_exitWindow = nullptr;
    UINT m_exitMessage = 0;
};

// The one run object of the program.
Runs& ProgramRuns();
