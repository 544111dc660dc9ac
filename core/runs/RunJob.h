// The file work of one run, on a thread of its own: each source ciphered into its output, the
// output read back and compared before its source may go, then the source destroyed. The window
// side sees the work as a stream of events, taken on its own thread in the order they happened.
#pragma once

#include "core/common/Error.h"
#include "core/crypto/PassPhrase.h"
#include "core/files/FileIo.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class clsTwofish;

enum class RunDirection { Encrypt, Decrypt };

// The output of a run's entry: the container beside the file, or the file the container came from.
std::wstring RunDestinationOf(RunDirection direction, const std::wstring& source);

struct RunEvent {
    enum class Kind {
        FileStarted,  // the entry `index` is being processed
        Progress,     // the cipher's Progress event for the entry being processed
        FileFinished, // the entry's output is complete (and verified, when its source went)
        Failed,       // the entry failed with `error` (a kind, no text); the run ends here
    };
    Kind kind = Kind::Progress;
    int index = 0;
    std::int32_t percentage = 0;
    Error error;
};

struct RunPlan {
    RunDirection direction = RunDirection::Encrypt;
    std::vector<std::wstring> sources;
    // Whether each source is destroyed once its output has read back as written.
    bool destroySources = false;
    // Removes a processed source, provided it is still the `processed` file; a source that resists
    // stays where it is, without a message.
    std::function<void(const std::wstring& source, const FileIdentity& processed)> destroy;
    // A test's look at an output that is complete under its name, before it is read back.
    std::function<void(const std::filesystem::path& output)> afterOutputWritten;
};

class RunJob {
  public:
    // `wake` is called on the worker each time new events wait and once more when the work has
    // ended.
    RunJob(RunPlan plan, PassPhrase passPhrase, std::function<void()> wake);
    // Lets the current file finish, starts no other, and waits for the worker.
    ~RunJob();
    RunJob(const RunJob&) = delete;
    RunJob& operator=(const RunJob&) = delete;

    void Start();
    // The current file is finished (complete, verified, its source destroyed when it should be);
    // no further file is started.
    void StopAfterCurrentFile();
    // Blocks until the worker has ended.
    void Wait();

    std::vector<RunEvent> TakeEvents();
    // The worker has ended and every event it raised has been taken.
    bool Ended();

  private:
    void Work();
    std::expected<void, Error> ProcessEntry(clsTwofish& cipher, int index);
    void Raise(RunEvent event);

    RunPlan m_plan;
    PassPhrase m_passPhrase;
    std::function<void()> m_wake;

    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::deque<RunEvent> m_events;
    bool m_stopRequested = false;
    bool m_workerEnded = false;
    std::thread m_worker;
};
