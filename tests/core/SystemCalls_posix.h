// A test's view of the system calls the file layer makes: the test program defines these calls
// itself, so the library's calls reach it first; each passes on to the C library, and only what
// a test has asked for is recorded or added.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SystemCall {
    std::string name;    // "fsync", "syncfs", "write", "link", "linkat", "rename", "renameat2" or
                         // "unlink"
    std::uint64_t file;  // fsync and write: the inode of the descriptor's file, syncfs: its device
                         // (0 when it has none)
    std::string target;  // the name the others give or take away
    bool failed = false; // fsync and syncfs: the call returned an error
};

// Records every call above from now on (and forgets the earlier ones); false stops.
void RecordSystemCalls(bool on);
std::vector<SystemCall> RecordedSystemCalls();

// Called once each fsync has returned, with its descriptor; empty: nothing.
void AfterFsync(std::function<void(int fd)> action);

// Called as close is given a descriptor, before it passes on; empty: nothing.
void BeforeClose(std::function<void(int fd)> action);

// Called as syncfs is given a descriptor, before it passes on; empty: nothing.
void BeforeSyncfs(std::function<void(int fd)> action);

// From now on every syncfs, or every fsync, fails with this error instead of passing on; empty:
// they pass on.
void FailSyncfs(std::optional<int> code);
void FailFsync(std::optional<int> code);

// Called as read is given a descriptor, before it passes on; empty: nothing.
void BeforeRead(std::function<void(int fd)> action);

// Called as posix_fadvise is given a descriptor (the file layer's inputs, just opened), before it
// passes on; empty: nothing.
void OnAdvice(std::function<void(int fd)> action);

// Every random byte getrandom gives is this one; empty: the system's own.
void ScriptRandomBytes(std::optional<std::uint8_t> byte);
