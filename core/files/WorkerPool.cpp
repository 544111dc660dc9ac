// A fixed set of threads that take task indices from one atomic counter. The mutex is taken only
// when a thread joins a run and when it leaves it, not for every task: where waiting for a lock
// goes through the system (under Wine a contended lock is a round trip to its server), one lock
// per task made a run of many small tasks slower than the tasks themselves.
#include "core/files/WorkerPool.h"

#include "core/files/ThreadStart.h"

// Threads the system refuses are done without: the caller's own thread takes every task left.
WorkerPool::WorkerPool(unsigned workers) {
    for (unsigned i = 1; i < workers; ++i) {
        auto thread = TryStartThread([this] { WorkerLoop(); });
        if (!thread) {
            break;
        }
        m_threads.push_back(std::move(*thread));
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) {
        thread.join();
    }
}

unsigned WorkerPool::HardwareWorkers() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

void WorkerPool::RunTasks(const std::function<void(std::size_t)>& task, std::size_t count) {
    for (std::size_t index = m_next.fetch_add(1, std::memory_order_relaxed); index < count;
         index = m_next.fetch_add(1, std::memory_order_relaxed)) {
        task(index);
    }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    {
        const std::lock_guard lock(m_mutex);
        m_task = &task;
        m_count = count;
        m_next.store(0, std::memory_order_relaxed);
        ++m_generation;
    }
    m_wake.notify_all();
    RunTasks(task, count);
    // Every index has been taken; the run ends once the threads that joined it have left it, so
    // none is still at a task, nor takes an index of the next run for this one's task.
    std::unique_lock lock(m_mutex);
    m_left.wait(lock, [this] { return m_joined == 0; });
    m_task = nullptr;
}

void WorkerPool::WorkerLoop() {
    std::size_t seen = 0;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock,
                    [&] { return m_stopping || (m_generation != seen && m_task != nullptr); });
        if (m_stopping) {
            return;
        }
        seen = m_generation;
        const auto* task = m_task;
        const std::size_t count = m_count;
        ++m_joined;
        lock.unlock();
        RunTasks(*task, count);
        lock.lock();
        if (--m_joined == 0) {
            m_left.notify_all();
        }
    }
}
