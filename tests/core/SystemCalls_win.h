// A test's view of system calls the file layer makes on Windows: the test program's own import of a
// call is pointed at a function here, which passes on to the system and then does what the test
// asked. Only the test program's imports change; the system's own callers are untouched.
#pragma once

#include <functional>

#include <windows.h>

// The calls a test can step in after; each takes a handle and returns a BOOL.
enum class HandleCall { FlushFileBuffers, CloseHandle };

// Called once each such call has returned, with its handle; empty: nothing.
void AfterHandleCall(HandleCall call, std::function<void(HANDLE file)> action);
