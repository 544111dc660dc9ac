// The object a screen reader gets for the client of a window with an AccessibleWindow.
#pragma once

#include "base/AccessibleFacts.h"

#include <windows.h>

#include <oleacc.h>
#include <wrl/client.h>

#include <optional>

// How the object reaches the window's facts and queues its default action, each time it is asked;
// no facts, or false, once the window or what answers for it has gone.
struct AccessibleSource {
    std::optional<AccessibleFacts> (*facts)(HWND window);
    bool (*queueDefaultAction)(HWND window);
};

// Answers the name, role, state, value and default action of the window itself from the source
// and hands everything else to the platform's standard object. It holds the
// window by its handle alone: once the window or its AccessibleWindow has gone, those answers are
// RPC_E_DISCONNECTED.
Microsoft::WRL::ComPtr<IAccessible>
NewAccessibleObject(HWND window, AccessibleSource source,
                    Microsoft::WRL::ComPtr<IAccessible> standard);
