// The class identifier under which the shell finds the context-menu handler, and the fixed names
// that go with it in the registry.
#pragma once

#include <windows.h>

// {120B94B5-2E6F-5F13-94D0-414BCB64FAFF}
inline constexpr GUID kClassId = {
    0x120B94B5, 0x2E6F, 0x5F13, {0x94, 0xD0, 0x41, 0x4B, 0xCB, 0x64, 0xFA, 0xFF}};

// Name of the key under ContextMenuHandlers, and the default value of the class key.
inline constexpr wchar_t kHandlerName[] = L"ZYR";
