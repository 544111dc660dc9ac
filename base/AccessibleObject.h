// The object a screen reader gets for the client of a window with an AccessibleWindow.
#pragma once

#include <windows.h>

#include <oleacc.h>
#include <wrl/client.h>

// Answers the name, role, state, value and default action of the window itself from its
// AccessibleWindow and hands everything else to the platform's standard object. It holds the
// window by its handle alone: once the window or its AccessibleWindow has gone, those answers are
// RPC_E_DISCONNECTED.
Microsoft::WRL::ComPtr<IAccessible>
NewAccessibleObject(HWND window, Microsoft::WRL::ComPtr<IAccessible> standard);
