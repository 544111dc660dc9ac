// Loading the context-menu library and running one registration export on a worker thread.
#include "settings/Register.h"

#include "app/WinHandles.h"
#include "app/modAllgemein.h"
#include "controls/MessageLoop.h"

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
// routine would leave the stack unbalanced, so this routine calls it properly.
DWORD WINAPI RunExport(void* exportAddress) {
    const auto run = reinterpret_cast<RegistrationExport>(exportAddress);
    return static_cast<DWORD>(run());
}

} // namespace

int Register(std::wstring_view libraryPath, bool registering, unsigned long waitMilliseconds) {
    const std::wstring path(libraryPath);
    UniqueLibrary library(::LoadLibraryW(path.c_str()));
    if (!library) {
        return kRegisterNoLibrary;
    }
    const FARPROC found =
        ::GetProcAddress(library.get(), registering ? "DllRegisterServer" : "DllUnregisterServer");
    if (found == nullptr) {
        return kRegisterNoExport;
    }
    const UniqueKernelHandle worker(
        ::CreateThread(nullptr, 0, &RunExport, reinterpret_cast<void*>(found), 0, nullptr));
    if (!worker) {
        return kRegisterNoThread;
    }
    if (::WaitForSingleObject(worker.get(), waitMilliseconds) != WAIT_OBJECT_0) {
        // The export still runs in the library's code: never unload it. The thread handle is only
        // closed; the thread carries on and ends by itself.
        library.release();
        return kRegisterStillRunning;
    }
    return kRegisterDone;
}

void RegisterLibrary(std::wstring_view libraryPath, bool registering) {
    DoEvents();
    if (!FileExists(libraryPath)) {
        return;
    }
    Register(libraryPath, registering);
}
