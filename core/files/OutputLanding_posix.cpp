// Grouped landing on Linux: a thread of its own takes the outputs that have arrived as a group,
// gathered for a few milliseconds from the first, and lands them while the next group gathers.
// A group's data goes out with one syncfs or with an fsync of each output issued together,
// whichever costs less now (FlushWay below). Should a group's flush take long all the same, an
// output that finds the room taken waits only a little for it, then commits on its own, as each
// output did before groups, so that flush holds up no more than the outputs already waiting.
#include "core/files/OutputLanding.h"

#include "core/files/FileIo_posix.h"
#include "core/files/ThreadStart.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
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

// Each output flushed by an fsync of its own, the write-out of all of them started first so that
// the disk takes them together: on a journalling file system the first fsync commits what all of
// them need, and the others find little left to do. An output whose flush fails fails.
void FlushEach(const std::vector<Waiting*>& outputs) {
    for (Waiting* waiting : outputs) {
        // Only a hint: fsync finds its errors again.
        ::sync_file_range(AtomicOutputFileParts::Descriptor(*waiting->output), 0, 0,
                          SYNC_FILE_RANGE_WRITE);
    }
    for (Waiting* waiting : outputs) {
        if (::fsync(AtomicOutputFileParts::Descriptor(*waiting->output)) != 0) {
            waiting->landing.named = std::unexpected(FlushError(waiting->destination, errno));
        }
    }
}

// The way a group's data is flushed: syncfs writes out what the whole file system holds, so on a
// quiet disk it costs little more than one output's flush, and beside a program writing much it
// waits for all of that program's data too (a tenth of a second and more); an fsync of each output
// costs the same either way. Each group takes the way that cost less for each output when it was
// last taken, and the other way is tried again now and then, as the disk's business changes.
class FlushWay {
  public:
    bool SyncfsNext() {
        if (!m_syncfsTells) {
            return false;
        }
        const auto now = Clock::now();
        if (now - m_lastTaken[0] > kRetry) {
            return true;
        }
        if (now - m_lastTaken[1] > kRetry) {
            return false;
        }
        return m_perOutput[0] <= m_perOutput[1];
    }

    void Took(bool syncfs, Clock::duration cost, std::size_t outputs) {
        const std::size_t way = syncfs ? 0 : 1;
        m_lastTaken[way] = Clock::now();
        m_perOutput[way] = cost / static_cast<Clock::rep>(std::max<std::size_t>(outputs, 1));
    }

  private:
    static constexpr auto kRetry = std::chrono::seconds(2);
    // Before Linux 5.8 syncfs succeeds whatever writing failed: only the fsync of each output
    // tells its failure.
    const bool m_syncfsTells = SyncfsReportsFailures();
    Clock::duration m_perOutput[2]{};
    Clock::time_point m_lastTaken[2]{};
};

// Flushes the data of every output of the group, for each file system it is on: one syncfs, or an
// fsync of each output where that is cheaper now or where the syncfs fails.
void FlushData(std::vector<Waiting>& group, FlushWay& way) {
    std::map<dev_t, std::vector<Waiting*>> byFileSystem;
    for (auto& waiting : group) {
        struct stat info {};
        const int fd = AtomicOutputFileParts::Descriptor(*waiting.output);
        byFileSystem[::fstat(fd, &info) == 0 ? info.st_dev : 0].push_back(&waiting);
    }
    for (auto& [fileSystem, outputs] : byFileSystem) {
        const bool syncfs = fileSystem != 0 && way.SyncfsNext();
        const auto started = Clock::now();
        if (!syncfs || ::syncfs(AtomicOutputFileParts::Descriptor(*outputs.front()->output)) != 0) {
            FlushEach(outputs);
        }
        way.Took(syncfs, Clock::now() - started, outputs.size());
    }
}

// The data first, then the names, then the names' folders; the owners are told last.
void LandGroup(std::vector<Waiting>& group, FlushWay& way) {
    FlushData(group, way);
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
    std::condition_variable freed; // the adders: a group has landed, its room is free again
    std::vector<Waiting> waiting;
    // The outputs waiting and those of the group being landed, together: each holds its place in
    // the live temporaries until it has its name.
    std::size_t room = 0;
    std::size_t landing = 0;          // outputs of the group being landed
    Clock::time_point landingSince{}; // the start of the group being landed
    FlushWay way;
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
            landing = group.size();
            landingSince = Clock::now();
            lock.unlock();
            LandGroup(group, way);
            lock.lock();
            landing = 0;
            freed.notify_all();
        }
    }

    // Waits for room while the group being landed is not yet overdue; false: commit alone.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            if (waiting.size() + landing < room) {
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
    if (waiting == 0) {
        return;
    }
    m_group->room = waiting;
    auto thread = TryStartThread([group = m_group.get()] { group->Run(); });
    if (!thread) {
        m_group->room = 0; // without a thread of its own every output commits on its own
        return;
    }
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
