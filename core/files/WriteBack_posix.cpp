// Starting the write-out can block for as long as the disk's queue is full (a tenth of a second
// and more on a busy disk): on the writer's own thread that would hold up the next chunk, here it
// holds up nothing. It is only a hint, so its failures are ignored: fsync finds them again.
#include "core/files/WriteBack_posix.h"

#include "core/files/ThreadStart.h"

#include <fcntl.h>

namespace {

// One chunk of the file operations: the flush at the end has at most this much more to start.
constexpr std::uint64_t kStretch = 4u << 20;

} // namespace

WriteBack::~WriteBack() {
    Stop();
}

void WriteBack::Written(std::uint64_t written) {
    {
        const std::lock_guard lock(m_mutex);
        m_written = written;
        if (m_stopping || written < kStretch) {
            return;
        }
        if (!m_thread.joinable()) {
            auto thread = TryStartThread([this] { Run(); });
            if (!thread) {
                m_stopping = true; // no thread to be had: fsync alone writes the file out
                return;
            }
            m_thread = std::move(*thread);
        }
    }
    m_wake.notify_one();
}

void WriteBack::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void WriteBack::Run() {
    std::uint64_t started = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_written - started >= kStretch; });
        if (m_stopping) {
            return;
        }
        const std::uint64_t end = m_written / kStretch * kStretch;
        lock.unlock();
        ::sync_file_range(m_fd, static_cast<off_t>(started), static_cast<off_t>(end - started),
                          SYNC_FILE_RANGE_WRITE);
        lock.lock();
        started = end;
    }
}
