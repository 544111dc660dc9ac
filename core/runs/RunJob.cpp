// The run's worker: one cipher object for the whole run, the entries in list order, and the first
// failure ending the run with the entries after it untouched.
#include "core/runs/RunJob.h"

#include "core/common/PathText.h"
#include "core/crypto/Sha256.h"
#include "core/crypto/Verify.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/FileIo.h"
#include "core/files/HeldSource.h"
#include "core/files/ThreadStart.h"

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

} // namespace

std::wstring RunDestinationOf(RunDirection direction, const std::wstring& source) {
    return direction == RunDirection::Encrypt ? source + L".zyr" : StripExtension(source);
}

RunJob::RunJob(RunPlan plan, PassPhrase passPhrase, std::function<void()> wake)
    : m_plan(std::move(plan)), m_passPhrase(std::move(passPhrase)), m_wake(std::move(wake)) {}

RunJob::~RunJob() {
    StopAfterCurrentFile();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void RunJob::Start() {
    if (auto worker = TryStartThread([this] { Work(); })) {
        m_worker = std::move(*worker);
        return;
    }
    // Not even the run's own thread could be had: the run ends at once, its first entry failed and
    // every file as it was.
    Error error;
    error.source = "Runs.Start";
    error.kind = ErrorKind::Unexpected;
    Raise(RunEvent{RunEvent::Kind::Failed, 0, 0, std::move(error)});
    {
        const std::lock_guard lock(m_mutex);
        m_workerEnded = true;
    }
    m_ended.notify_all();
    m_wake();
}

void RunJob::StopAfterCurrentFile() {
    const std::lock_guard lock(m_mutex);
    m_stopRequested = true;
}

void RunJob::Wait() {
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return m_workerEnded; });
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
    return m_workerEnded && m_events.empty();
}

void RunJob::Raise(RunEvent event) {
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    m_wake();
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
    const auto unchanged = held->Release();
    if (!unchanged) {
        return std::unexpected(unchanged.error());
    }
    m_plan.destroy(source, *unchanged);
    return {};
}

void RunJob::Work() {
    clsTwofish cipher;
    int current = 0;
    cipher.SetProgressHandler([this, &current](std::int32_t percentage) {
        Raise(RunEvent{RunEvent::Kind::Progress, current, percentage, {}});
    });
    const int count = static_cast<int>(m_plan.sources.size());
    for (int index = 0; index < count; ++index) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopRequested) {
                break;
            }
        }
        current = index;
        Raise(RunEvent{RunEvent::Kind::FileStarted, index, 0, {}});
        std::expected<void, Error> outcome;
        try {
            outcome = ProcessEntry(cipher, index);
        } catch (...) {
            cipher.SetPlainDataObserver(nullptr);
            outcome = std::unexpected(Unexpected(std::current_exception()));
        }
        if (!outcome) {
            Raise(RunEvent{RunEvent::Kind::Failed, index, 0, std::move(outcome.error())});
            break;
        }
        Raise(RunEvent{RunEvent::Kind::FileFinished, index, 0, {}});
    }
    {
        const std::lock_guard lock(m_mutex);
        m_workerEnded = true;
    }
    m_ended.notify_all();
    m_wake();
}
