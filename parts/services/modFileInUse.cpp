// FileInUse: an exclusive read open, judged by its error code.
#include "parts/services/modFileInUse.h"

#include "base/WinHandles.h"
#include "core/common/LongPath_win.h"

bool FileInUse(std::wstring_view path) {
    const std::wstring pathZ = LongPath(path);
    const UniqueFile file(::CreateFileW(pathZ.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}
