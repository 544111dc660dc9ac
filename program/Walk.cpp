// A walk's thread, and the loop that handles this thread's events until the thread has ended.
#include "program/Walk.h"

#include "base/MessageLoop.h"
#include "base/WinHandles.h"

#include <chrono>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// A walk longer than this shows that something is going on.
constexpr auto kShowWaitPointer = std::chrono::milliseconds(500);

} // namespace

Walk::Walk(Runs& runs) : m_runs(runs) {
    if (m_runs.m_walks++ == 0) {
        m_runs.m_walkStop = std::stop_source();
    }
}

Walk::~Walk() {
    --m_runs.m_walks;
    m_runs.ExitIfChosen();
}

bool Walk::Stopped() const {
    return m_runs.m_walkStop.stop_requested();
}

bool Walk::OffThread(const std::function<void(std::stop_token stop)>& work) {
    if (Stopped()) {
        return false;
    }
    const std::stop_token stop = m_runs.m_walkStop.get_token();
    const std::function<void()> before = m_runs.beforeWalkWork;
    const UniqueKernelHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::exception_ptr failure;
    std::optional<std::thread> worker;
    if (done) {
        try {
            worker.emplace([&] {
                try {
                    if (before) {
                        before();
                    }
                    work(stop);
                } catch (...) {
                    failure = std::current_exception();
                }
                ::SetEvent(done.get());
            });
        } catch (const std::system_error&) {
            worker.reset();
        }
    }
    if (!worker) {
        work(stop);
        return !Stopped();
    }
    const auto showWaitPointer = std::chrono::steady_clock::now() + kShowWaitPointer;
    std::optional<WaitPointer> waitPointer;
    bool quitting = false;
    for (;;) {
        DWORD timeout = INFINITE;
        if (!waitPointer) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                showWaitPointer - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                waitPointer.emplace();
            } else {
                timeout = static_cast<DWORD>(left.count());
            }
        }
        if (WaitHandlingEvents(done.get(), timeout, quitting)) {
            break;
        }
        if (quitting) {
            // The program ends: nothing the walk finds is wanted any more.
            m_runs.m_walkStop.request_stop();
        }
    }
    worker->join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !Stopped();
}
