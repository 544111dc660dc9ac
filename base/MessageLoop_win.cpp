// Event handling on the user-interface thread with GetMessageW/PeekMessageW.
#include "base/MessageLoop.h"

#include "base/Navigation.h"

#include <windows.h>

namespace {

int g_waitPointers = 0;

void Dispatch(MSG& message) {
    if (TakenAsNavigationKey(message)) {
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

} // namespace

bool DoEvents() {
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
