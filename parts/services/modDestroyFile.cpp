// DestroyFile on CreateFileW with TRUNCATE_EXISTING, FlushFileBuffers and DeleteFileW.
#include "parts/services/modDestroyFile.h"

#include "base/WinHandles.h"

#include <string>

std::int32_t DestroyFile(std::wstring_view path) {
    const std::wstring pathZ(path);
    // The open below must fail on a read-only file, but not every file system enforces that for
    // every user (Wine run by root truncates it); the attribute decides, before anything changes.
    const DWORD attributes = ::GetFileAttributesW(pathZ.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return -1;
    }
    {
        UniqueFile file(::CreateFileW(pathZ.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                      TRUNCATE_EXISTING,
                                      FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING, nullptr));
        if (!file) {
            return -1;
        }
        if (!::FlushFileBuffers(file.get())) {
            return -1;
        }
    }
    if (!::DeleteFileW(pathZ.c_str())) {
        return -1;
    }
    return 0;
}
