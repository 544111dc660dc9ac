// The items are handed out in order to a fixed set of threads. A finished item's report waits until
// every item before it has been reported, so the output reads as a run one by one would write it.
// The flush that makes an output durable blocks only its own thread, while the others go on.
#include "cli/RunAtOnce.h"

#include "cli/ConsoleName.h"
#include "cli/ItemWork.h"
#include "cli/ProgressDisplay.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/ThreadStart.h"
#include "core/files/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Redrawing on every percentage of every file would flood the terminal when files are small.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

class SharedRun {
  public:
    SharedRun(const std::vector<Item>& items, ProgressDisplay& display, const RunSeams& seams,
              unsigned jobs)
        : m_items(items), m_display(display), m_seams(seams), m_outcomes(items.size()),
          m_partial(jobs, 0) {
        for (const auto& item : items) {
            m_total += item.size;
        }
    }

    // The next item to work on, or none when all are handed out.
    std::optional<std::size_t> Take(unsigned worker) {
        const std::lock_guard lock(m_mutex);
        if (m_next >= m_items.size()) {
            return std::nullopt;
        }
        ++m_inFlight;
        m_partial[worker] = 0;
        return m_next++;
    }

    void Progress(unsigned worker, std::size_t index, std::int32_t percentage) {
        const std::lock_guard lock(m_mutex);
        const std::uint64_t size = m_items[index].size;
        m_partial[worker] = size / 100 * static_cast<std::uint64_t>(percentage) +
                            size % 100 * static_cast<std::uint64_t>(percentage) / 100;
        DrawNow(false);
    }

    void Written(const Item& item) {
        if (m_seams.afterOutputWritten) {
            const std::lock_guard lock(m_seamMutex);
            m_seams.afterOutputWritten(item);
        }
    }

    void Finished(unsigned worker, std::size_t index, ItemOutcome outcome) {
        const std::lock_guard lock(m_mutex);
        --m_inFlight;
        ++m_finished;
        m_partial[worker] = 0;
        m_completeBytes += m_items[index].size;
        m_outcomes[index] = std::move(outcome);
        while (m_reported < m_items.size() && m_outcomes[m_reported]) {
            const Item& item = m_items[m_reported];
            const ItemOutcome& reported = *m_outcomes[m_reported];
            if (!reported.done) {
                m_display.Problem(ShownName(item.source) + ": " + reported.problem);
            }
            AddOutcome(m_result, item, reported);
            m_outcomes[m_reported].reset();
            ++m_reported;
        }
        DrawNow(m_finished == m_items.size());
    }

    RunResult Result() const { return m_result; }

  private:
    // Called with the mutex held.
    void DrawNow(bool last) {
        if (!m_display.Shown()) {
            return;
        }
        const auto now = Clock::now();
        if (!last && now - m_lastDraw < kRedrawEvery) {
            return;
        }
        m_lastDraw = now;
        std::uint64_t done = m_completeBytes;
        for (const auto part : m_partial) {
            done += part;
        }
        m_display.Overall(done, m_total, m_finished, m_items.size(), m_inFlight);
    }

    const std::vector<Item>& m_items;
    ProgressDisplay& m_display;
    const RunSeams& m_seams;
    std::mutex m_mutex;
    std::mutex m_seamMutex;
    std::vector<std::optional<ItemOutcome>> m_outcomes; // finished, not yet reported
    std::vector<std::uint64_t> m_partial;               // bytes of each thread's current item
    std::uint64_t m_total = 0;
    std::uint64_t m_completeBytes = 0;
    std::size_t m_next = 0;
    std::size_t m_reported = 0;
    std::size_t m_finished = 0;
    std::size_t m_inFlight = 0;
    Clock::time_point m_lastDraw{};
    RunResult m_result;
};

} // namespace

RunResult RunAtOnce(const std::vector<Item>& items, const PassPhrase& passPhrase,
                    const RunSettings& settings, ProgressDisplay& display, const RunSeams& seams,
                    unsigned jobs) {
    SharedRun run(items, display, seams, jobs);
    // One file's decryption shares out the threads left to it by the others at work.
    const unsigned decryptionWorkers = std::max(1u, WorkerPool::HardwareWorkers() / jobs);
    const auto work = [&](unsigned worker) {
        clsTwofish cipher;
        cipher.SetExistingOutputs(settings.force ? ExistingFile::Replace : ExistingFile::Keep);
        cipher.SetDecryptionWorkers(decryptionWorkers);
        while (const auto index = run.Take(worker)) {
            const Item& item = items[*index];
            if (display.Shown()) {
                cipher.SetProgressHandler([&, at = *index](std::int32_t percentage) {
                    run.Progress(worker, at, percentage);
                });
            }
            const auto written = [&] { run.Written(item); };
            run.Finished(worker, *index, ProcessItem(cipher, item, passPhrase, settings, written));
        }
    };
    // Threads the system refuses are done without: the items go to those that started, to this
    // one alone at worst.
    std::vector<std::thread> threads;
    for (unsigned worker = 1; worker < jobs; ++worker) {
        auto thread = TryStartThread([&work, worker] { work(worker); });
        if (!thread) {
            break;
        }
        threads.push_back(std::move(*thread));
    }
    work(0);
    for (auto& thread : threads) {
        thread.join();
    }
    return run.Result();
}
