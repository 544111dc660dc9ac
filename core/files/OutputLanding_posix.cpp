// Grouped landing on Linux: a thread of its own takes the outputs that have arrived as a group,
// gathered for a few milliseconds from the first, and lands them while the next group gathers.
// syncfs writes out every file of the file system, other programs' as well, so on a busy disk one
// group's flush can take long: an output that finds the room taken waits only a little for it, then
// commits on its own, as each output did before groups, so such a flush holds up no more than the
// outputs already waiting. Before Linux 5.8 syncfs succeeds whatever writing failed, so there every
// output commits on its own; where a group's syncfs fails, each output of that file system is
// flushed by its own fsync, which tells each its own failure.
#include "core/files/OutputLanding.h"

#include "core/files/FileIo_posix.h"
#include "core/files/ThreadStart.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

Error FlushError(const std::filesystem::path& destination, int code) {
    Error error;
    error.number = code;
    error.source = "FileIo.Commit"; // as the flush inside Commit reports it
    error.kind = ErrorKind::Io;
    error.path = destination;
    return error;
}

bool SyncfsReportsFailures() {
    struct utsname system {};
    unsigned major = 0, minor = 0;
    if (::uname(&system) != 0 || std::sscanf(system.release, "%u.%u", &major, &minor) != 2) {
        return false;
    }
    return major > 5 || (major == 5 && minor >= 8);
}

using Clock = std::chrono::steady_clock;

// How long an output waits for room behind a group still landing before it commits alone: a
// group's flushes take a few milliseconds, one output's own about as long, while a syncfs behind
// other programs' writing can take a quarter of a second and more.
constexpr auto kPatience = std::chrono::milliseconds(20);

// How long a group gathers outputs from its first on, unless half the room fills sooner: each
// group's flushes stop the file system's other work for a moment (creating the next outputs too),
// so a few larger groups finish a run of small files sooner than many small ones.
constexpr auto kGathering = std::chrono::milliseconds(5);

struct Waiting {
    std::filesystem::path destination;
    std::optional<AtomicOutputFile> output; // empty once landed or failed: its temporary is gone
    std::optional<std::uint32_t> permissions;
    OutputLanding::Landed landed;
    Landing landing;
};

// Flushes the data of every output of the group: one syncfs for each file system, or an fsync for
// each output of a file system whose syncfs fails. An output whose data cannot be flushed fails.
void FlushData(std::vector<Waiting>& group) {
    std::map<dev_t, std::vector<Waiting*>> byFileSystem;
    for (auto& waiting : group) {
        struct stat info {};
        const int fd = AtomicOutputFileParts::Descriptor(*waiting.output);
        byFileSystem[::fstat(fd, &info) == 0 ? info.st_dev : 0].push_back(&waiting);
    }
    for (auto& [fileSystem, outputs] : byFileSystem) {
        const int first = AtomicOutputFileParts::Descriptor(*outputs.front()->output);
        if (fileSystem != 0 && ::syncfs(first) == 0) {
            continue;
        }
        for (Waiting* waiting : outputs) {
            if (::fsync(AtomicOutputFileParts::Descriptor(*waiting->output)) != 0) {
                waiting->landing.named = std::unexpected(FlushError(waiting->destination, errno));
            }
        }
    }
}

// The data first, then the names, then the names' folders; the owners are told last.
void LandGroup(std::vector<Waiting>& group) {
    FlushData(group);
    std::map<std::filesystem::path, std::vector<Waiting*>> byFolder;
    for (auto& waiting : group) {
        if (waiting.landing.named) {
            waiting.landing.named =
                AtomicOutputFileParts::MoveIn(*waiting.output, waiting.permissions);
        }
        waiting.output.reset(); // removes the temporary of an output that did not land
        if (waiting.landing.named) {
            byFolder[waiting.destination.parent_path()].push_back(&waiting);
        }
    }
    for (auto& [folder, outputs] : byFolder) {
        // Through an output in the folder: FlushFolderOf falls back to its file system where the
        // folder itself cannot be opened.
        const auto flushed = FlushFolderOf(outputs.front()->destination);
        for (Waiting* waiting : outputs) {
            waiting->landing.nameFlushed = flushed;
        }
    }
    for (auto& waiting : group) {
        waiting.landed(std::move(waiting.landing));
    }
}

// The way of Commit, through its parts, with the folder's flush answered.
Landing CommitAlone(AtomicOutputFile& output, const std::filesystem::path& destination,
                    const std::optional<std::uint32_t>& permissions) {
    Landing landing;
    if (::fsync(AtomicOutputFileParts::Descriptor(output)) != 0) {
        landing.named = std::unexpected(FlushError(destination, errno));
        return landing;
    }
    landing.named = AtomicOutputFileParts::MoveIn(output, permissions);
    if (landing.named) {
        landing.nameFlushed = FlushFolderOf(destination);
    }
    return landing;
}

} // namespace

struct OutputLanding::Group {
    std::mutex mutex;
    std::condition_variable wake;  // the landing's thread: outputs have arrived, or the end
    std::condition_variable freed; // the adders: the waiting outputs have been taken as a group
    std::vector<Waiting> waiting;
    std::size_t room = 0;
    Clock::time_point landingSince{}; // the start of the group being landed
    bool ending = false;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return ending || !waiting.empty(); });
            if (waiting.empty()) {
                return;
            }
            const auto gathered = Clock::now() + kGathering;
            wake.wait_until(lock, gathered, [&] { return ending || waiting.size() >= room / 2; });
            std::vector<Waiting> group = std::exchange(waiting, {});
            landingSince = Clock::now();
            lock.unlock();
            freed.notify_all();
            LandGroup(group);
            lock.lock();
        }
    }

    // Waits for room while the group being landed is not yet overdue; false: commit alone.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            if (waiting.size() < room) {
                return true;
            }
            const auto overdue = landingSince + kPatience;
            if (Clock::now() >= overdue) {
                return false;
            }
            freed.wait_until(lock, overdue);
        }
    }
};

OutputLanding::OutputLanding(std::size_t waiting) : m_group(std::make_unique<Group>()) {
    // A waiting output holds its descriptor, and its owner may hold one more for it (the source
    // held for its destruction): the room keeps the process well inside its limit of descriptors.
    struct rlimit descriptors {};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY) {
        const auto spare = descriptors.rlim_cur > 128 ? (descriptors.rlim_cur - 128) / 4 : 0;
        waiting = std::min<std::size_t>(waiting, static_cast<std::size_t>(spare));
    }
    if (waiting == 0 || !SyncfsReportsFailures()) {
        return;
    }
    auto thread = TryStartThread([group = m_group.get()] { group->Run(); });
    if (!thread) {
        return; // without a thread of its own every output commits on its own
    }
    m_group->room = waiting;
    m_group->thread = std::move(*thread);
}

OutputLanding::~OutputLanding() {
    if (!m_group->thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_group->mutex);
        m_group->ending = true;
    }
    m_group->wake.notify_one();
    m_group->thread.join();
}

void OutputLanding::Add(AtomicOutputFile output, const std::optional<ModifiedTime>& modified,
                        const std::optional<std::uint32_t>& permissions, Landed landed) {
    const std::filesystem::path destination = AtomicOutputFileParts::Destination(output);
    std::optional<AtomicOutputFile> held(std::move(output));
    Landing landing;
    if (auto finished = AtomicOutputFileParts::Finish(*held, modified); !finished) {
        landing.named = std::unexpected(finished.error());
    } else {
        {
            std::unique_lock lock(m_group->mutex);
            if (m_group->room > 0 && m_group->WaitForRoom(lock)) {
                m_group->waiting.push_back(
                    Waiting{destination, std::move(held), permissions, std::move(landed), {}});
                m_group->wake.notify_one();
                return;
            }
        }
        landing = CommitAlone(*held, destination, permissions);
    }
    held.reset(); // an output that did not land takes its temporary with it before it is told
    landed(std::move(landing));
}
