// Asks a window for an answer over and over from a thread of its own, as the system does to find
// out whether a window still answers, and keeps the longest wait.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class AnswerProbe {
  public:
    // An empty message every `interval`, from the moment the probe is made.
    explicit AnswerProbe(HWND window,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(10));
    ~AnswerProbe();
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;

    // Ends the asking; the window's thread (the caller's) takes its messages meanwhile.
    void Stop();

    std::chrono::steady_clock::duration Longest() const;
    int Answers() const;
    // A message that the window never answered (within two minutes).
    bool Unanswered() const;

  private:
    mutable std::mutex m_mutex;
    std::chrono::steady_clock::duration m_longest{};
    int m_answers = 0;
    bool m_unanswered = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};
