// The probe's thread: SendMessageTimeoutW with an empty message, timed.
#include "AnswerProbe.h"

#include <algorithm>

AnswerProbe::AnswerProbe(HWND window, std::chrono::milliseconds interval)
    : m_thread([this, window, interval] {
          while (!m_stop.load()) {
              const auto sent = std::chrono::steady_clock::now();
              DWORD_PTR result = 0;
              const bool answered =
                  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result) != 0;
              const auto waited = std::chrono::steady_clock::now() - sent;
              {
                  const std::lock_guard<std::mutex> lock(m_mutex);
                  m_longest = std::max(m_longest, waited);
                  m_answers += answered ? 1 : 0;
                  m_unanswered = m_unanswered || !answered;
              }
              std::this_thread::sleep_for(interval);
          }
          m_finished = true;
      }) {}

AnswerProbe::~AnswerProbe() {
    Stop();
}

void AnswerProbe::Stop() {
    m_stop = true;
    if (!m_thread.joinable()) {
        return;
    }
    // The last message may still wait for the window's thread, which is this one.
    while (!m_finished.load()) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(5);
    }
    m_thread.join();
}

std::chrono::steady_clock::duration AnswerProbe::Longest() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_longest;
}

int AnswerProbe::Answers() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_answers;
}

bool AnswerProbe::Unanswered() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_unanswered;
}
