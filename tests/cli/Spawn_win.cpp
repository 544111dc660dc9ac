// Spawning on Windows (and under Wine): CreateProcessW with inherited file handles as the
// standard streams; arguments quoted as the C runtime splits them.
#include "Spawn.h"

#include "ChildStart_win.h"
#include "TestFiles.h"
#include "base/WinHandles.h"
#include "core/common/Utf8.h"

#include <stdexcept>
#include <windows.h>

namespace fs = std::filesystem;

namespace {} // namespace

fs::path ZyrcliPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A return of 0 is a failure, and a return equal to the buffer size means the path was cut
    // short. Either would lead to a wrong folder, so both throw.
    if (length == 0 || length == MAX_PATH) {
        throw std::runtime_error("GetModuleFileNameW failed");
    }
    return fs::path(std::wstring(self, length)).parent_path() / "zyrcli.exe";
}

SpawnResult Spawn(const fs::path& program, const std::vector<std::string>& args,
                  const std::string& input, const fs::path& workFolder, const fs::path& scratch) {
    const fs::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    WriteWholeFile(in, std::vector<std::uint8_t>(input.begin(), input.end()));
    // The program also goes first on the command line, because the C runtime takes the first item
    // there as argv[0] and the real arguments after it.
    std::wstring commandLine = QuotedArgument(program.wstring());
    for (const auto& arg : args) {
        commandLine += L" " + QuotedArgument(FromUtf8(arg).value());
    }
    {
        UniqueFile inFile = InheritableFile(in, false), outFile = InheritableFile(out, true),
                   errFile = InheritableFile(err, true);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Without this flag CreateProcessW ignores the three handles set below.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inFile.get();
        startup.hStdOutput = outFile.get();
        startup.hStdError = errFile.get();
        PROCESS_INFORMATION process{};
        // CreateProcessW may write to the command line it is given, hence the mutable buffer from
        // data(). The TRUE lets the child inherit the handles, without which the redirection would
        // not reach it.
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                              CREATE_NO_WINDOW, nullptr, workFolder.c_str(), &startup, &process)) {
            throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
        }
        // The caller has to close both handles, so they get owners before anything below can
        // throw.
        UniqueKernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
        // The exit code is asked for only after this wait, as a process still running would report
        // STILL_ACTIVE, 259, instead.
        if (::WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0) {
            throw std::runtime_error("WaitForSingleObject failed");
        }
        DWORD code = 0;
        if (!::GetExitCodeProcess(process.hProcess, &code)) {
            throw std::runtime_error("GetExitCodeProcess failed");
        }
        SpawnResult result;
        // Codes above the int range turn negative: an access violation, 0xC0000005, is seen as
        // -1073741819.
        result.exitCode = static_cast<int>(code);
        // This side's handles are released before the files are read back, so the reads cannot
        // clash with the access these handles hold.
        inFile.reset();
        outFile.reset();
        errFile.reset();
        const auto outBytes = ReadWholeFile(out), errBytes = ReadWholeFile(err);
        result.out.assign(outBytes.begin(), outBytes.end());
        result.err.assign(errBytes.begin(), errBytes.end());
        return result;
    }
}
