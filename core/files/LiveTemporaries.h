// The temporary files this process has open right now, kept where a signal or console handler
// can reach them: when the process is killed, its half-written outputs go with it. The table has
// a fixed size and is read without locks or allocation, so the handler may run at any moment.
#pragma once

#include <cstddef>
#include <filesystem>

// How many temporaries the table holds at once: a caller writing several outputs side by side, or
// keeping finished ones until they land together (core/files/OutputLanding.h), keeps to this many.
// A place holds the longest name of its platform: 4 KiB on Linux, 64 KiB on Windows, which lands
// no outputs in groups.
inline constexpr std::size_t kLiveTemporaryPlaces =
    sizeof(std::filesystem::path::value_type) == 1 ? 512 : 64;

// Holds one temporary's name in the table for as long as it lives. A name that does not fit (too
// long, or every place taken) is not held, and only the owner's own cleanup removes that file.
class LiveTemporary {
  public:
    explicit LiveTemporary(const std::filesystem::path& name);
    ~LiveTemporary();
    LiveTemporary(const LiveTemporary&) = delete;
    LiveTemporary& operator=(const LiveTemporary&) = delete;

    // The file is gone or has become the output: a handler must no longer remove it.
    void Release();
    // A handler has removed the file, or is removing it: the process is ending.
    bool Claimed() const;

  private:
    int m_place = -1;
};

// Removes every held temporary, each once; safe inside a signal handler and from any thread. Only
// for a process that is about to end: a name it removed stays taken.
void RemoveLiveTemporaries() noexcept;

// For the platform parts of RemoveLiveTemporaries: takes each held name out of reach of its owner
// and hands it to remove.
void ClaimLiveTemporaries(void (*remove)(const std::filesystem::path::value_type* name) noexcept);
