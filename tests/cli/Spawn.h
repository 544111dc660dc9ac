// Starting zyrcli as a separate program with given arguments, standard input and working folder,
// and collecting its exit code and output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SpawnResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// zyrcli beside the running test program (both land in the build's bin folder).
std::filesystem::path ZyrcliPath();

// Arguments are UTF-8. Standard input, output and error are files in `scratch`.
SpawnResult Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::string& input, const std::filesystem::path& workFolder,
                  const std::filesystem::path& scratch);

#ifndef _WIN32
// Spawn in two halves, for a test that acts on the program while it runs: the process id, then the
// result once it has ended (an exit code of 128 + N when signal N ended it).
int StartSpawn(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::string& input, const std::filesystem::path& workFolder,
               const std::filesystem::path& scratch);
SpawnResult WaitSpawn(int process, const std::filesystem::path& scratch);
#endif
