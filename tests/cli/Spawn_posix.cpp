// Spawning on Linux: fork, redirect to files, exec, wait.
#include "Spawn.h"

#include "TestFiles.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The /proc/self/exe link names the running executable, so the result depends neither on the
// working folder nor on how the test program was called: /b/bin/tests gives /b/bin/zyrcli.
fs::path ZyrcliPath() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "zyrcli";
}

int StartSpawn(const fs::path& program, const std::vector<std::string>& args,
               const std::string& input, const fs::path& workFolder, const fs::path& scratch) {
    const fs::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    // Written before the fork, so the child finds its whole input in place and nobody has to feed
    // it while it runs.
    WriteWholeFile(in, std::vector<std::uint8_t>(input.begin(), input.end()));
    std::vector<std::string> argv0 = {program.string()};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The loop takes references because argv holds pointers into the strings of argv0; pointers
    // into copies would dangle, and argv0 must not grow from here on.
    for (auto& arg : argv0) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    // The child leaves this branch only through execv or _exit, so it never returns into the test
    // runner's code or flushes its copy of the runner's buffered output.
    if (child == 0) {
        // Whatever the test runner ignores, the tool starts as from an interactive shell.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(signal, SIG_DFL);
        }
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The files are opened before chdir, so a relative `scratch` still counts from the
        // runner's folder, whereas a relative `program` path counts from `workFolder`. Exit code
        // 126 means this preparation failed, 127 that execv did.
        if (inFd < 0 || outFd < 0 || errFd < 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
            ::dup2(errFd, 2) < 0 || ::chdir(workFolder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

SpawnResult WaitSpawn(int child, const fs::path& scratch) {
    const fs::path out = scratch / "stdout", err = scratch / "stderr";
    int status = 0;
    // Blocks until the child has ended, so its output files are read only afterwards. This also
    // reaps the child, so each process id can be waited for once.
    if (::waitpid(child, &status, 0) != child) {
        throw std::runtime_error("waitpid failed");
    }
    SpawnResult result;
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto outBytes = ReadWholeFile(out), errBytes = ReadWholeFile(err);
    result.out.assign(outBytes.begin(), outBytes.end());
    result.err.assign(errBytes.begin(), errBytes.end());
    return result;
}

SpawnResult Spawn(const fs::path& program, const std::vector<std::string>& args,
                  const std::string& input, const fs::path& workFolder, const fs::path& scratch) {
    return WaitSpawn(StartSpawn(program, args, input, workFolder, scratch), scratch);
}
