// Removing the live temporaries on Windows: the writer keeps its handle, which was opened to allow
// deletion, so the file is deleted when the ending process closes it.
#include "core/files/LiveTemporaries.h"

#include <windows.h>

void RemoveLiveTemporaries() noexcept {
    ClaimLiveTemporaries([](const wchar_t* name) noexcept { ::DeleteFileW(name); });
}
