// The file work of one run, on threads of its own: several entries at once, each source ciphered
// into its output by a cipher object of its own, the output read back and compared before its
// source may go, then the source destroyed. The window side sees the work as a stream of events in
// list order, as a run one by one would raise them, taken on its own thread.
#pragma once

#include "core/crypto/PassPhrase.h"
#include "core/files/FileIo.h"
#include "core/runs/RunEvent.h"
#include "core/runs/RunOrder.h"

#include <condition_variable>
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

struct RunPlan {
    RunDirection direction = RunDirection::Encrypt;
    std::vector<std::wstring> sources;
    // Whether each source is destroyed once its output has read back as written.
    bool destroySources = false;
    // Removes a processed source, provided it is still the `processed` file; a source that resists
    // stays where it is, without a message. Called in list order, one source at a time.
    std::function<void(const std::wstring& source, const FileIdentity& processed)> destroy;
    // A test's look at an output that is complete under its name, before it is read back; called
    // on the workers, for several entries at once.
    std::function<void(const std::filesystem::path& output)> afterOutputWritten;
    // How many entries are at work at once: 0 for one per hardware thread. Never more than there
    // are entries.
    unsigned workers = 0;
};

class RunJob {
  public:
    // `wake` is called on a worker each time new events wait and once more when the work has
    // ended.
    RunJob(RunPlan plan, PassPhrase passPhrase, std::function<void()> wake);
    // Lets the files at work finish, starts no other, and waits for the workers.
    ~RunJob();
    RunJob(const RunJob&) = delete;
    RunJob& operator=(const RunJob&) = delete;

    void Start();
    // The files at work are finished (complete, verified, their sources destroyed when they should
    // be); no further file is started.
    void StopAfterCurrentFile();
    // Blocks until every worker has ended.
    void Wait();

    std::vector<RunEvent> TakeEvents();
    // The workers have ended and every event they raised has been taken.
    bool Ended();

  private:
    void Work();
    std::expected<void, Error> ProcessEntry(clsTwofish& cipher, int index);
    // Waits until every entry before `index` is finished; false when one of them failed.
    bool AwaitDestroyTurn(int index);
    // Changes the order under the lock, lets the workers waiting for their turn look again, and
    // wakes the window side when events were raised.
    void Update(const std::function<void(RunOrder& order)>& change);
    void WorkerEnded();

    RunPlan m_plan;
    PassPhrase m_passPhrase;
    std::function<void()> m_wake;
    unsigned m_decryptionWorkers = 0;

    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::condition_variable m_turns;
    std::deque<RunEvent> m_events;
    RunOrder m_order;
    int m_running = 0;
    bool m_workersEnded = false;
    std::vector<std::thread> m_workers;
};
