// Opening a web address with the system's default handler (the "open" verb, shown normally), or
// handing it to the handler a test installed.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

// An address that IsAllowedWebAddress refuses is opened by no one, and nothing is shown: it can
// only have come from an edited settings file, and the shell would run a program path there.
void OpenAddress(HWND owner, std::wstring_view address);

using OpenHandler = std::function<void(HWND owner, std::wstring_view address)>;

// Tests take the addresses here instead of starting a browser; an empty handler restores the
// system's handler.
void SetOpenHandler(OpenHandler handler);
