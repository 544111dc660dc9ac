// The program's runs: the two run lists and one run at a time over either of them, its work on a
// worker thread while this thread shows the progress window and keeps handling events.
#pragma once

#include "app/WinHandles.h"
#include "batch/RunJob.h"
#include "batch/RunList.h"
#include "crypto/SecureBuffer.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // another run is going.
    void Encrypt(const SecureText& passPhrase);
    void Decrypt(const SecureText& passPhrase);

    bool Running() const { return m_job != nullptr; }

    // Exit during a run: the current file is finished, no other is started, and once the run has
    // returned `message` is posted to `window`. False when no run is going.
    bool ExitAfterCurrentFile(HWND window, UINT message);
    // The session is ending: returns once the current file is finished; no other is started.
    void FinishCurrentFileNow();

    // The Progress event of the running file, raised on this thread: moves the bar.
    void EncryptTwofish_Progress(std::int32_t percentage);

    // Seams for tests: every Progress event after the bar has moved, and a look at each output
    // once it is complete (on the worker thread, before it is read back).
    std::function<void(std::int32_t percentage)> onProgress;
    std::function<void(const std::filesystem::path& output)> afterOutputWritten;

  private:
    void Run(RunList& list, RunDirection direction, const SecureText& passPhrase);
    // Handles the job's events until its work has ended; false with the failure's event.
    bool Follow(RunJob& job, const std::vector<std::wstring>& entries, RunEvent& failure);
    void Handle(const RunEvent& event, const std::vector<std::wstring>& entries);

    RunList m_lstDateienDec;
    RunList m_lstDateienEnc;
    RunJob* m_job = nullptr;
    UniqueKernelHandle m_wake;
    HWND m_exitWindow = nullptr;
    UINT m_exitMessage = 0;
};

// The one run object of the program.
Runs& ProgramRuns();
