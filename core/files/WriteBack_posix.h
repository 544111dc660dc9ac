// Starts the write-out of a file's finished stretches on a thread of its own while more is still
// being written, so that the flush at the end finds little left to do.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class WriteBack {
  public:
    // The descriptor must stay open until Stop has returned.
    explicit WriteBack(int fd) : m_fd(fd) {}
    WriteBack(const WriteBack&) = delete;
    WriteBack& operator=(const WriteBack&) = delete;
    ~WriteBack();

    // The file now holds this many bytes from its start.
    void Written(std::uint64_t written);
    // Ends the thread; what it has not yet started is left to the caller's fsync.
    void Stop();

  private:
    void Run();

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint64_t m_written = 0;
    bool m_stopping = false;
    std::thread m_thread; // started once a whole stretch is written: small files never need one
};
