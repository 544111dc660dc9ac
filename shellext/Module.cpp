// Library-wide state: module handle, module count and the library's own path.
#include "shellext/Module.h"

#include <atomic>

namespace {

HINSTANCE g_module = nullptr;
// The file manager calls from several window threads at once, so the count is atomic.
std::atomic<long> g_moduleCount{0};

// Wide paths have no 260-character limit; the longest a path can be is 32767 characters.
constexpr std::size_t kLongestPath = 32768;

} // namespace

void SetModuleHandle(HINSTANCE module) {
    g_module = module;
}

HINSTANCE ModuleHandle() {
    return g_module;
}

void LockModule() {
    g_moduleCount.fetch_add(1);
}

void UnlockModule() {
    g_moduleCount.fetch_sub(1);
}

bool ModuleInUse() {
    return g_moduleCount.load() != 0;
}

std::wstring LibraryPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(g_module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A result that fills the whole buffer may have been cut; try again with more room.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) {
            return {};
        }
        path.resize(path.size() * 2);
    }
}

std::wstring LibraryFolder() {
    std::wstring path = LibraryPath();
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos) {
        return {};
    }
    path.resize(slash + 1);
    return path;
}
