// Event handling on the user-interface thread with GetMessageW/PeekMessageW.
#include "base/MessageLoop.h"

#include "base/Navigation.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace {

int g_waitPointers = 0;

// Taken while the process starts, on the thread that runs WinMain or a test program's main.
const DWORD g_interfaceThread = ::GetCurrentThreadId();
std::atomic<int> g_callsOffTheInterfaceThread{0};

void RequireInterfaceThread(const char* call) {
    if (::GetCurrentThreadId() == g_interfaceThread) {
        return;
    }
    ++g_callsOffTheInterfaceThread;
    const std::string report = std::string("Murvello: ") + call +
                               " called off the interface thread (thread " +
                               std::to_string(::GetCurrentThreadId()) + ")\n";
    ::OutputDebugStringA(report.c_str());
}

void Dispatch(MSG& message) {
    if (TakenAsNavigationKey(message)) {
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

} // namespace

bool DoEvents() {
    RequireInterfaceThread("DoEvents");
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Leave the quit request for the main loop, which ends the program.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        Dispatch(message);
    }
    return true;
}

bool WaitHandlingEvents(void* handle, unsigned long timeout, bool& quitting) {
    RequireInterfaceThread("WaitHandlingEvents");
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(
        1, &handle, timeout, quitting ? 0 : QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) {
        return true;
    }
    if (woke == WAIT_OBJECT_0 + 1 && !quitting) {
        quitting = !DoEvents();
    }
    return false;
}

int RunMessageLoop() {
    RequireInterfaceThread("RunMessageLoop");
    MSG message;
    BOOL result;
    while ((result = ::GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (result == -1) {
            return 1;
        }
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

int EventCallsOffTheInterfaceThread() {
    return g_callsOffTheInterfaceThread.load();
}

WaitPointer::WaitPointer() {
    ++g_waitPointers;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

WaitPointer::~WaitPointer() {
    --g_waitPointers;
    if (g_waitPointers == 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
}

bool WaitPointer::Active() {
    return g_waitPointers > 0;
}
