// DestroyFile on a handle that checks the file and is held until it is deleted, and a second handle
// on the same file that cuts it to zero with SetEndOfFile and FlushFileBuffers.
#include "parts/services/modDestroyFile.h"

#include "base/WinHandles.h"
#include "core/common/LongPath_win.h"
#include "core/crypto/FileIo_win.h"

#include <string>

namespace {

// The two handles of the destruction let each other in, and nothing that reads the file elsewhere:
// a file another program is reading is not destroyed under it.
constexpr DWORD kShareWithEachOther = FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

std::int32_t DestroyFile(std::wstring_view path, const FileIdentity& expected) {
    const std::wstring pathZ = LongPath(path);
    // The open below must fail on a read-only file, but not every file system enforces that for
    // every user (Wine run by root truncates it); the attribute decides, before anything changes.
    const DWORD attributes = ::GetFileAttributesW(pathZ.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return -1;
    }
    const UniqueFile checked(::CreateFileW(pathZ.c_str(), FILE_READ_ATTRIBUTES | DELETE,
                                           kShareWithEachOther, nullptr, OPEN_EXISTING, 0,
                                           nullptr));
    if (!checked) {
        return -1;
    }
    const auto found = IdentityOfHandle(checked.get());
    if (!found || !SameFileUnchanged(*found, expected)) {
        return -1;
    }
    // Cutting acts on the data every name shares: only a file with this one name is cut.
    if (found->links == 1) {
        const UniqueFile file(
            ::CreateFileW(pathZ.c_str(), GENERIC_WRITE, kShareWithEachOther, nullptr, OPEN_EXISTING,
                          FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING, nullptr));
        if (!file) {
            return -1;
        }
        const auto opened = IdentityOfHandle(file.get());
        if (!opened || !SameFile(*opened, *found) || !::SetEndOfFile(file.get()) ||
            !::FlushFileBuffers(file.get())) {
            return -1;
        }
    }
    // Held with delete access until the name is gone, the file cannot be renamed over meanwhile.
    if (!::DeleteFileW(pathZ.c_str())) {
        return -1;
    }
    return 0;
}
