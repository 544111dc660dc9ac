// Loading the context-menu library and running one registration export on a worker thread.
#include "parts/services/Register.h"

#include "base/MessageLoop.h"
#include "base/WinHandles.h"
#include "core/common/LastError.h"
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

void RegisterLibrary(std::wstring_view libraryPath, bool registering) {
    DoEvents();
    if (!FileExists(libraryPath)) {
        return;
    }
    static_cast<void>(Register(libraryPath, registering));
}
