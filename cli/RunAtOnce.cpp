// The items are handed out in order to a fixed set of threads. A finished item's report waits until
// every item before it has been reported, so the output reads as a run one by one would write it.
// Each output lands in a group with the others finished meanwhile (core/files/OutputLanding.h):
// its thread goes on with the next item, and the item's end (read-back, destruction) is taken up
// by whichever thread is free first once its output has landed.
#include "cli/RunAtOnce.h"

#include "cli/ConsoleName.h"
#include "cli/ItemWork.h"
#include "cli/ProgressDisplay.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/OutputLanding.h"
#include "core/files/ThreadStart.h"
#include "core/files/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Redrawing on every percentage of every file would flood the terminal when files are small.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

struct Task {
    std::size_t index;
    bool landed; // the item's output has landed: its end is left
};

class SharedRun {
  public:
    SharedRun(const std::vector<Item>& items, ProgressDisplay& display, const RunSeams& seams,
              unsigned jobs)
        : m_items(items), m_display(display), m_seams(seams), m_outcomes(items.size()),
          m_work(items.size()), m_landings(items.size()), m_processed(items.size(), false),
          m_partial(jobs, 0) {
        for (const auto& item : items) {
            m_total += item.size;
        }
    }

    // The next task: an item whose output has landed, to end; otherwise the next item, to
    // process; none once every item is finished. Waits while the only items left are landing.
    std::optional<Task> Take(unsigned worker) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] {
            return !m_landed.empty() || m_next < m_items.size() || m_finished == m_items.size();
        });
        m_partial[worker] = 0;
        if (!m_landed.empty()) {
            const std::size_t index = m_landed.front();
            m_landed.pop_front();
            return Task{index, true};
        }
        if (m_next >= m_items.size()) {
            return std::nullopt;
        }
        ++m_inFlight;
        m_work[m_next] = std::make_unique<ItemWork>();
        return Task{m_next++, false};
    }

    ItemWork& WorkOf(std::size_t index) {
        const std::lock_guard lock(m_mutex);
        return *m_work[index];
    }

    // From the landing's thread, or from the item's own when its output committed alone.
    void Landed(std::size_t index, Landing landing) {
        const std::lock_guard lock(m_mutex);
        m_landings[index] = std::move(landing);
        ReadyIfBoth(index);
    }

    // The cipher has returned from the item and let go of its files: the source is no longer open
    // for its reading when the item's end destroys it.
    void Processed(std::size_t index) {
        const std::lock_guard lock(m_mutex);
        m_processed[index] = true;
        ReadyIfBoth(index);
    }

    const std::optional<Landing>& LandingOf(std::size_t index) {
        const std::lock_guard lock(m_mutex);
        return m_landings[index];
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
        std::unique_lock lock(m_mutex);
        --m_inFlight;
        ++m_finished;
        m_partial[worker] = 0;
        m_completeBytes += m_items[index].size;
        m_outcomes[index] = std::move(outcome);
        m_work[index].reset();
        m_landings[index].reset();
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
        if (m_finished == m_items.size()) {
            lock.unlock();
            m_wake.notify_all(); // the threads waiting for landed items end
        }
    }

    RunResult Result() const { return m_result; }

  private:
    // Called with the mutex held: an item's end is taken up once its output has landed and its
    // processing has returned, in whichever order the two come.
    void ReadyIfBoth(std::size_t index) {
        if (m_landings[index] && m_processed[index]) {
            m_landed.push_back(index);
            m_wake.notify_one();
        }
    }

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
    std::condition_variable m_wake;
    std::mutex m_seamMutex;
    std::vector<std::optional<ItemOutcome>> m_outcomes; // finished, not yet reported
    std::vector<std::unique_ptr<ItemWork>> m_work;      // of the items taken, not yet finished
    std::vector<std::optional<Landing>> m_landings;     // of the items landed, not yet finished
    std::vector<bool> m_processed;                      // the cipher has returned from the item
    std::deque<std::size_t> m_landed;     // landed and processed, their end not yet taken
    std::vector<std::uint64_t> m_partial; // bytes of each thread's current item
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
    // Outputs waiting for their group hold their places in the live temporaries as those at work
    // do, so together they never need more places than the table has.
    OutputLanding landing(kLiveTemporaryPlaces - jobs);
    // One file's decryption shares out the threads left to it by the others at work.
    const unsigned decryptionWorkers = std::max(1u, WorkerPool::HardwareWorkers() / jobs);
    const auto work = [&](unsigned worker) {
        clsTwofish cipher;
        cipher.SetExistingOutputs(settings.force ? ExistingFile::Replace : ExistingFile::Keep);
        cipher.SetDecryptionWorkers(decryptionWorkers);
        while (const auto task = run.Take(worker)) {
            const std::size_t index = task->index;
            const Item& item = items[index];
            const auto written = [&] { run.Written(item); };
            ItemWork& itemWork = run.WorkOf(index);
            if (task->landed) {
                run.Finished(worker, index,
                             EndItem(cipher, item, passPhrase, settings, itemWork,
                                     run.LandingOf(index), written));
                continue;
            }
            if (display.Shown()) {
                cipher.SetProgressHandler([&, index](std::int32_t percentage) {
                    run.Progress(worker, index, percentage);
                });
            }
            cipher.SetOutputHandover([&, index](AtomicOutputFile output,
                                                const std::optional<ModifiedTime>& modified,
                                                const std::optional<std::uint32_t>& permissions) {
                landing.Add(
                    std::move(output), modified, permissions,
                    [&run, index](Landing landed) { run.Landed(index, std::move(landed)); });
            });
            if (auto failed = ProcessSource(cipher, item, passPhrase, settings, itemWork)) {
                run.Finished(worker, index, std::move(*failed));
            } else {
                run.Processed(index);
            }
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
