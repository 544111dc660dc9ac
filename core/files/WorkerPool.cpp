// A fixed set of threads handing out task indices under one mutex; the work items are large
// (tens of kilobytes of cipher work or more, a tenth of a millisecond each), so the lock is never
// the bottleneck.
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

bool WorkerPool::TakeTask(std::size_t& index) {
    if (m_task == nullptr || m_next >= m_count) {
        return false;
    }
    index = m_next++;
    return true;
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::unique_lock lock(m_mutex);
    m_task = &task;
    m_next = 0;
    m_count = count;
    m_finished = 0;
    ++m_generation;
    lock.unlock();
    m_wake.notify_all();

    lock.lock();
    std::size_t index = 0;
    while (TakeTask(index)) {
        lock.unlock();
        task(index);
        lock.lock();
        ++m_finished;
    }
    m_done.wait(lock, [this] { return m_finished == m_count; });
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
        std::size_t index = 0;
        while (TakeTask(index)) {
            const auto* task = m_task;
            lock.unlock();
            (*task)(index);
            lock.lock();
            if (++m_finished == m_count) {
                m_done.notify_all();
            }
        }
    }
}
