// The temporary files a process is writing its outputs to, found from outside the code under test:
// named ones (NAME.~XXXXXXXX.tmp) in the folder and, on Linux, files without a name that the
// process holds open there, which no listing of the folder shows.
#pragma once

#include <filesystem>
#include <vector>

// Each as a path its file can be reached by while it is open (to look at its size or mode).
std::vector<std::filesystem::path> OutputsBeingWritten(const std::filesystem::path& folder);

#ifndef _WIN32
// The same for another process of the user's.
std::vector<std::filesystem::path> OutputsBeingWritten(const std::filesystem::path& folder,
                                                       int process);
#endif
