// Threads started where the system has one to give: a process at its limit of threads (a low
// RLIMIT_NPROC, a container's pids limit) goes on with the threads it has instead of ending.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <system_error>
#include <thread>

// A running thread, or empty when none could be created.
std::optional<std::thread> TryStartThread(std::function<void()> body);

// False when the limit for the tests refuses the next start; true uses one start up.
bool ThreadStartAllowed();

// The body's result as a future: computed on a thread of its own where one can be had, otherwise
// on the caller's thread when the result is asked for.
template <class Body> auto StartAside(Body body) -> std::future<decltype(body())> {
    if (ThreadStartAllowed()) {
        try {
            return std::async(std::launch::async, body);
        } catch (const std::system_error&) {
        }
    }
    return std::async(std::launch::deferred, std::move(body));
}

// For the tests: after `starts` more successful starts every start fails as the system's would;
// empty lifts the limit.
void LimitThreadStarts(std::optional<unsigned> starts);
