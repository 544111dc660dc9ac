// The limit for the tests is checked before the system is asked, so a refused start behaves
// exactly as one the system refused: no thread, nothing of the body run.
#include "core/files/ThreadStart.h"

#include <mutex>
#include <system_error>

namespace {

std::mutex g_limitMutex;
std::optional<unsigned> g_startsLeft;

} // namespace

bool ThreadStartAllowed() {
    const std::lock_guard lock(g_limitMutex);
    if (!g_startsLeft) {
        return true;
    }
    if (*g_startsLeft == 0) {
        return false;
    }
    --*g_startsLeft;
    return true;
}

std::optional<std::thread> TryStartThread(std::function<void()> body) {
    if (!ThreadStartAllowed()) {
        return std::nullopt;
    }
    try {
        return std::thread(std::move(body));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void LimitThreadStarts(std::optional<unsigned> starts) {
    const std::lock_guard lock(g_limitMutex);
    g_startsLeft = starts;
}
