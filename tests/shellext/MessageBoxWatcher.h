// Plays the user for the library's message boxes: while it lives, a thread finds every box with
// the library's caption, notes what it says and closes it with OK.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

struct SeenMessage {
    std::wstring text;
    HWND owner = nullptr;
    bool hasIcon = false;
    int buttons = 0;
};

class MessageBoxWatcher {
  public:
    MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    ~MessageBoxWatcher();

    // The boxes seen so far, in the order they appeared.
    std::vector<SeenMessage> Seen();

  private:
    void Watch();

    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<SeenMessage> m_seen;
    std::thread m_thread;
};
