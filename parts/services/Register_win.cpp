// Loading the context-menu library and running one registration export on a worker thread.
#include "parts/services/Register.h"

#include "base/MessageLoop.h"
#include "base/WinHandles.h"
#include "core/common/LastError.h"
#include "core/common/OperatingSystem.h"
#include "parts/services/modAllgemein.h"

#include <windows.h>

#include <string>

namespace {

struct LibraryTraits {
    using Type = HMODULE;
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE library) { ::FreeLibrary(library); }
};
using UniqueLibrary = UniqueHandle<LibraryTraits>;

using RegistrationExport = HRESULT(STDAPICALLTYPE*)();

// The exports take no argument while a thread routine takes one; starting the export itself as the
// routine would leave the stack unbalanced, so this routine calls it properly. The export's result
// becomes the thread's exit code, where the waiting side reads it.
DWORD WINAPI RunExport(void* exportAddress) {
    const auto run = reinterpret_cast<RegistrationExport>(exportAddress);
    return static_cast<DWORD>(run());
}

// The 64-bit system folder as a 32-bit process names it: "System32" would be redirected to the
// 32-bit one, "Sysnative" is not.
std::expected<std::wstring, Error> NativeRegistrationProgram() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return std::unexpected(LastError("RegisterNative.GetSystemWindowsDirectory",
                                         length == 0 ? ::GetLastError() : ERROR_BUFFER_OVERFLOW));
    }
    std::wstring program(windows, length);
    if (program.back() != L'\\') {
        program += L'\\';
    }
    return program + L"Sysnative\\regsvr32.exe";
}

} // namespace

std::expected<HRESULT, Error> Register(std::wstring_view libraryPath, bool registering,
                                       unsigned long waitMilliseconds) {
    const std::wstring path(libraryPath);
    UniqueLibrary library(::LoadLibraryW(path.c_str()));
    if (!library) {
        return std::unexpected(LastError("Register.LoadLibrary"));
    }
    const FARPROC found =
        ::GetProcAddress(library.get(), registering ? "DllRegisterServer" : "DllUnregisterServer");
    if (found == nullptr) {
        return std::unexpected(LastError("Register.GetProcAddress"));
    }
    const UniqueKernelHandle worker(
        ::CreateThread(nullptr, 0, &RunExport, reinterpret_cast<void*>(found), 0, nullptr));
    if (!worker) {
        return std::unexpected(LastError("Register.CreateThread"));
    }
    const DWORD waited = ::WaitForSingleObject(worker.get(), waitMilliseconds);
    if (waited != WAIT_OBJECT_0) {
        const DWORD code = waited == WAIT_FAILED ? ::GetLastError() : WAIT_TIMEOUT;
        // The export still runs in the library's code: never unload it. The thread handle is only
        // closed; the thread carries on and ends by itself.
        library.release();
        return std::unexpected(LastError("Register.Wait", code));
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeThread(worker.get(), &exitCode)) {
        return std::unexpected(LastError("Register.GetExitCodeThread"));
    }
    return static_cast<HRESULT>(exitCode);
}

std::expected<DWORD, Error> RegisterNative(std::wstring_view libraryPath, bool registering,
                                           unsigned long waitMilliseconds) {
    const auto program = NativeRegistrationProgram();
    if (!program) {
        return std::unexpected(program.error());
    }
    // A path holds no double quote, so quoting it is enough.
    std::wstring commandLine = L"\"" + *program + L"\" /s " + (registering ? L"" : L"/u ") + L"\"" +
                               std::wstring(libraryPath) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        return std::unexpected(LastError("RegisterNative.CreateProcess"));
    }
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    const DWORD waited = ::WaitForSingleObject(process.get(), waitMilliseconds);
    if (waited != WAIT_OBJECT_0) {
        return std::unexpected(LastError("RegisterNative.Wait",
                                         waited == WAIT_FAILED ? ::GetLastError() : WAIT_TIMEOUT));
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process.get(), &exitCode)) {
        return std::unexpected(LastError("RegisterNative.GetExitCodeProcess"));
    }
    return exitCode;
}

void RegisterLibrary(std::wstring_view libraryPath, bool registering) {
    DoEvents();
    if (!FileExists(libraryPath)) {
        return;
    }
    static_cast<void>(Register(libraryPath, registering));
}

void RegisterLibraries(std::wstring_view programFolder, bool registering) {
    const std::wstring folder(programFolder);
    RegisterLibrary(folder + L"\\zyr.dll", registering);
    const std::wstring native = folder + L"\\zyr64.dll";
    if (PlatformVersionQuery().runsUnderWow64() && FileExists(native)) {
        static_cast<void>(RegisterNative(native, registering));
    }
}
