// Owning wrappers for the kernel's handle kinds (files, searches, processes, events), on top of
// UniqueHandle. The portable core's Windows parts use them too, so they stand apart from the
// window and drawing handles.
#pragma once

#include "core/common/UniqueHandle.h"

#include <windows.h>

struct FileHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
using UniqueFile = UniqueHandle<FileHandleTraits>;

// Processes, threads, events and mutexes report failure as a null handle, not INVALID_HANDLE_VALUE.
struct KernelHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

struct FindHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { ::FindClose(handle); }
};
using UniqueFind = UniqueHandle<FindHandleTraits>;
