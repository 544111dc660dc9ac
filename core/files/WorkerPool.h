// Threads for the parts of one operation that can run side by side (CBC decryption); the caller's
// thread takes a share of the work and gets control back only when every part is done.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
  public:
    // workers counts the calling thread: WorkerPool(1) starts no thread at all.
    explicit WorkerPool(unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Size() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // Runs task(i) for every i below count and returns when all have finished.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

    // One worker per hardware thread.
    static unsigned HardwareWorkers();

  private:
    void WorkerLoop();
    // Takes indices of the current run until none is left.
    void RunTasks(const std::function<void(std::size_t)>& task, std::size_t count);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_left;
    // Under m_mutex, except m_next, which the threads of a run take their indices from.
    const std::function<void(std::size_t)>* m_task = nullptr;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next = 0;
    std::size_t m_joined = 0; // threads at work on the current run, the caller's not counted
    std::size_t m_generation = 0;
    bool m_stopping = false;
};
