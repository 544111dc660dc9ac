// A second process that holds a file open without sharing until it is told to let go.
// Usage: FileHolder PATH read|write READY-EVENT RELEASE-EVENT
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        return 2;
    }
    const DWORD access = std::wcscmp(argv[2], L"write") == 0 ? GENERIC_WRITE : GENERIC_READ;
    const HANDLE file =
        ::CreateFileW(argv[1], access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 3;
    }
    const HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    const HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
    if (ready == nullptr || release == nullptr) {
        return 4;
    }
    ::SetEvent(ready);
    ::WaitForSingleObject(release, INFINITE);
    ::CloseHandle(file);
    return 0;
}
