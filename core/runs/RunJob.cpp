// The run's workers: each with a cipher object of its own, taking the entries from the top of the
// list. The first failure in list order ends the run: no entry is started after it, and the entries
// after it that were already at work are completed and kept, their sources never destroyed.
#include "core/runs/RunJob.h"

#include "core/common/PathText.h"
#include "core/crypto/Sha256.h"
#include "core/crypto/Verify.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/FileIo.h"
#include "core/files/HeldSource.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/ThreadStart.h"
#include "core/files/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <expected>
#include <optional>
#include <utility>

namespace {

Error NotAsWritten(const std::wstring& output) {
    Error error;
    error.source = "Runs.Verify";
    error.kind = ErrorKind::NotAsWritten;
    error.path = output;
    return error;
}

// An Error thrown by a step is the failure itself; any other exception is an unforeseen one.
Error Unexpected(const std::exception_ptr& caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const Error& error) {
        return error;
    } catch (...) {
        Error error;
        error.source = "Runs.Run";
        error.kind = ErrorKind::Unexpected;
        return error;
    }
}

// One per hardware thread unless the plan says otherwise; no more than there are entries, and each
// entry at work holds one of the places for live temporaries.
unsigned WorkersFor(const RunPlan& plan) {
    const unsigned wanted = plan.workers == 0 ? WorkerPool::HardwareWorkers() : plan.workers;
    const std::size_t most = std::min(plan.sources.size(), kLiveTemporaryPlaces);
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, most)));
}

} // namespace

std::wstring RunDestinationOf(RunDirection direction, const std::wstring& source) {
    return direction == RunDirection::Encrypt ? source + L".zyr" : StripExtension(source);
}

RunJob::RunJob(RunPlan plan, PassPhrase passPhrase, std::function<void()> wake)
    : m_plan(std::move(plan)), m_passPhrase(std::move(passPhrase)), m_wake(std::move(wake)),
      m_order(static_cast<int>(m_plan.sources.size()), m_events) {}

RunJob::~RunJob() {
    StopAfterCurrentFile();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

void RunJob::Start() {
    const unsigned workers = WorkersFor(m_plan);
    // One file's decryption shares out the threads left to it by the others at work; a single
    // file has them all.
    m_decryptionWorkers = workers == 1 ? 0 : std::max(1u, WorkerPool::HardwareWorkers() / workers);
    {
        // Held by this call until every worker is started, so that a worker done early does not
        // end the run before the others have begun.
        const std::lock_guard lock(m_mutex);
        m_running = 1;
    }
    // Threads the system refuses are done without: the entries go to those that started.
    for (unsigned i = 0; i < workers; ++i) {
        {
            const std::lock_guard lock(m_mutex);
            ++m_running;
        }
        auto worker = TryStartThread([this] { Work(); });
        if (!worker) {
            const std::lock_guard lock(m_mutex);
            --m_running;
            break;
        }
        m_workers.push_back(std::move(*worker));
    }
    if (m_workers.empty()) {
        // Not even one thread for the run could be had: the run ends at once, its first entry
        // failed and every file as it was.
        Error error;
        error.source = "Runs.Start";
        error.kind = ErrorKind::Unexpected;
        const std::lock_guard lock(m_mutex);
        m_events.push_back(RunEvent{RunEvent::Kind::Failed, 0, 0, std::move(error)});
    }
    WorkerEnded();
}

void RunJob::StopAfterCurrentFile() {
    const std::lock_guard lock(m_mutex);
    m_order.Stop();
}

void RunJob::Wait() {
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return m_workersEnded; });
}

std::vector<RunEvent> RunJob::TakeEvents() {
    const std::lock_guard lock(m_mutex);
    std::vector<RunEvent> taken(std::make_move_iterator(m_events.begin()),
                                std::make_move_iterator(m_events.end()));
    m_events.clear();
    return taken;
}

bool RunJob::Ended() {
    const std::lock_guard lock(m_mutex);
    return m_workersEnded && m_events.empty();
}

void RunJob::Update(const std::function<void(RunOrder& order)>& change) {
    bool raised = false;
    {
        const std::lock_guard lock(m_mutex);
        const std::size_t before = m_events.size();
        change(m_order);
        raised = m_events.size() != before;
    }
    m_turns.notify_all();
    if (raised) {
        m_wake();
    }
}

void RunJob::WorkerEnded() {
    {
        const std::lock_guard lock(m_mutex);
        if (--m_running > 0) {
            return;
        }
        m_workersEnded = true;
    }
    m_ended.notify_all();
    m_wake();
}

bool RunJob::AwaitDestroyTurn(int index) {
    std::unique_lock lock(m_mutex);
    RunOrder::Turn turn = RunOrder::Turn::Wait;
    m_turns.wait(lock, [&] {
        turn = m_order.DestroyTurn(index);
        return turn != RunOrder::Turn::Wait;
    });
    return turn == RunOrder::Turn::Destroy;
}

std::expected<void, Error> RunJob::ProcessEntry(clsTwofish& cipher, int index) {
    const std::wstring& source = m_plan.sources[static_cast<std::size_t>(index)];
    const std::wstring destination = RunDestinationOf(m_plan.direction, source);
    const bool encrypt = m_plan.direction == RunDirection::Encrypt;
    Sha256 processed;
    // Held from before it is read, and read through the same handle, so that what is destroyed is
    // what was processed.
    std::optional<HeldSource> held;
    if (m_plan.destroySources) {
        held.emplace(HeldSource::Open(source));
        cipher.SetPlainDataObserver(
            [&processed](std::span<const std::uint8_t> plain) { processed.Update(plain); });
    }
    InputFile* const opened = held ? held->File() : nullptr;
    auto done = encrypt ? cipher.EncryptFile(source, destination, m_passPhrase, opened)
                        : cipher.DecryptFile(source, destination, m_passPhrase, opened);
    cipher.SetPlainDataObserver(nullptr);
    if (!done) {
        return done;
    }
    if (m_plan.afterOutputWritten) {
        m_plan.afterOutputWritten(destination);
    }
    if (!m_plan.destroySources) {
        return {};
    }
    // The source goes only when its output gives back exactly the data processed.
    const auto readBack =
        encrypt ? ContainerDigest(cipher, destination, m_passPhrase) : FileDigest(destination);
    if (!readBack || *readBack != processed.Final()) {
        return std::unexpected(NotAsWritten(destination));
    }
    // A name that may not survive a crash is no reason to destroy the source.
    if (auto flushed = FlushFolderOf(destination); !flushed) {
        return flushed;
    }
    // Sources go in list order; after an earlier entry's failure this one's output is complete
    // and its source stays, as a run one by one would never have reached it.
    if (!AwaitDestroyTurn(index)) {
        return {};
    }
    const auto unchanged = held->Release();
    if (!unchanged) {
        return std::unexpected(unchanged.error());
    }
    m_plan.destroy(source, *unchanged);
    return {};
}

void RunJob::Work() {
    clsTwofish cipher;
    cipher.SetDecryptionWorkers(m_decryptionWorkers);
    int current = 0;
    cipher.SetProgressHandler([this, &current](std::int32_t percentage) {
        Update([&](RunOrder& order) { order.Progress(current, percentage); });
    });
    for (;;) {
        std::optional<int> taken;
        Update([&](RunOrder& order) { taken = order.Take(); });
        if (!taken) {
            break;
        }
        current = *taken;
        std::expected<void, Error> outcome;
        try {
            outcome = ProcessEntry(cipher, current);
        } catch (...) {
            cipher.SetPlainDataObserver(nullptr);
            outcome = std::unexpected(Unexpected(std::current_exception()));
        }
        if (outcome) {
            Update([&](RunOrder& order) { order.Finished(current); });
        } else {
            Update([&](RunOrder& order) { order.Failed(current, std::move(outcome.error())); });
        }
    }
    WorkerEnded();
}
