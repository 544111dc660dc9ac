// Definitions of the system calls of SystemCalls_posix.h that record, act and pass on.
#include "SystemCalls_posix.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <sys/random.h>
#include <sys/stat.h>

namespace {

std::mutex g_mutex;
bool g_recording = false;
std::vector<SystemCall> g_calls;
std::function<void(int)> g_afterFsync;
std::function<void(int)> g_onAdvice;
std::function<void(int)> g_beforeSyncfs;
std::function<void(int)> g_beforeClose;
std::function<void(int)> g_beforeRead;
std::optional<int> g_syncfsFailure;
std::optional<int> g_fsyncFailure;
std::optional<std::uint8_t> g_randomByte;
thread_local bool t_inAction = false; // what the action itself calls is passed straight on

std::uint64_t InodeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
}

bool Recording() {
    const std::lock_guard lock(g_mutex);
    return g_recording;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void Record(SystemCall call) {
    const std::lock_guard lock(g_mutex);
    if (g_recording) {
        g_calls.push_back(std::move(call));
    }
}

} // namespace

void RecordSystemCalls(bool on) {
    const std::lock_guard lock(g_mutex);
    g_recording = on;
    if (on) {
        g_calls.clear();
    }
}

std::vector<SystemCall> RecordedSystemCalls() {
    const std::lock_guard lock(g_mutex);
    return g_calls;
}

void AfterFsync(std::function<void(int fd)> action) {
    const std::lock_guard lock(g_mutex);
    g_afterFsync = std::move(action);
}

void BeforeClose(std::function<void(int fd)> action) {
    const std::lock_guard lock(g_mutex);
    g_beforeClose = std::move(action);
}

void BeforeRead(std::function<void(int fd)> action) {
    const std::lock_guard lock(g_mutex);
    g_beforeRead = std::move(action);
}

void BeforeSyncfs(std::function<void(int fd)> action) {
    const std::lock_guard lock(g_mutex);
    g_beforeSyncfs = std::move(action);
}

void FailSyncfs(std::optional<int> code) {
    const std::lock_guard lock(g_mutex);
    g_syncfsFailure = code;
}

void FailFsync(std::optional<int> code) {
    const std::lock_guard lock(g_mutex);
    g_fsyncFailure = code;
}

void OnAdvice(std::function<void(int fd)> action) {
    const std::lock_guard lock(g_mutex);
    g_onAdvice = std::move(action);
}

void ScriptRandomBytes(std::optional<std::uint8_t> byte) {
    const std::lock_guard lock(g_mutex);
    g_randomByte = byte;
}

extern "C" {

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    const std::uint64_t file = InodeOf(fd);
    std::function<void(int)> action;
    std::optional<int> failure;
    {
        const std::lock_guard lock(g_mutex);
        action = g_afterFsync;
        failure = g_fsyncFailure;
    }
    int result = -1;
    if (failure) {
        errno = *failure;
    } else {
        result = next(fd);
    }
    const int code = errno;
    Record({"fsync", file, {}, result != 0});
    if (action && !t_inAction) {
        t_inAction = true;
        action(fd);
        t_inAction = false;
    }
    errno = code;
    return result;
}

int syncfs(int fd) noexcept {
    static const auto next = Next<int (*)(int)>("syncfs");
    std::function<void(int)> action;
    std::optional<int> failure;
    {
        const std::lock_guard lock(g_mutex);
        action = g_beforeSyncfs;
        failure = g_syncfsFailure;
    }
    struct stat info {};
    const std::uint64_t device =
        ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_dev) : 0;
    if (action) {
        action(fd);
    }
    if (failure) {
        Record({"syncfs", device, {}, true});
        errno = *failure;
        return -1;
    }
    const int result = next(fd);
    const int code = errno;
    Record({"syncfs", device, {}, result != 0});
    errno = code;
    return result;
}

ssize_t write(int fd, const void* bytes, size_t length) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Recording()) {
        Record({"write", InodeOf(fd), {}});
    }
    return next(fd, bytes, length);
}

ssize_t read(int fd, void* bytes, size_t length) {
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    std::function<void(int)> action;
    {
        const std::lock_guard lock(g_mutex);
        action = g_beforeRead;
    }
    if (action && !t_inAction) {
        t_inAction = true;
        action(fd);
        t_inAction = false;
    }
    return next(fd, bytes, length);
}

int close(int fd) {
    static const auto next = Next<int (*)(int)>("close");
    std::function<void(int)> action;
    {
        const std::lock_guard lock(g_mutex);
        action = g_beforeClose;
    }
    if (action && !t_inAction) {
        t_inAction = true;
        action(fd);
        t_inAction = false;
    }
    if (Recording()) {
        Record({"close", InodeOf(fd), {}});
    }
    return next(fd);
}

int unlink(const char* name) noexcept {
    static const auto next = Next<int (*)(const char*)>("unlink");
    Record({"unlink", 0, name});
    return next(name);
}

int posix_fadvise(int fd, off_t offset, off_t length, int advice) noexcept {
    static const auto next = Next<int (*)(int, off_t, off_t, int)>("posix_fadvise");
    std::function<void(int)> action;
    {
        const std::lock_guard lock(g_mutex);
        action = g_onAdvice;
    }
    if (action) {
        action(fd);
    }
    return next(fd, offset, length, advice);
}

int link(const char* from, const char* to) noexcept {
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    Record({"link", 0, to});
    return next(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    Record({"linkat", 0, to});
    return next(fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to) noexcept {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Record({"rename", 0, to});
    return next(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    Record({"renameat2", 0, to});
    return next(fromFolder, from, toFolder, to, flags);
}

ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    static const auto next = Next<ssize_t (*)(void*, size_t, unsigned)>("getrandom");
    std::optional<std::uint8_t> byte;
    {
        const std::lock_guard lock(g_mutex);
        byte = g_randomByte;
    }
    if (byte) {
        std::memset(buffer, *byte, length);
        return static_cast<ssize_t>(length);
    }
    return next(buffer, length, flags);
}

} // extern "C"
