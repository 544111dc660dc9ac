// Destroying a file on Windows as the program does: the read-only attribute cleared, then an open
// that truncates with write-through, a flush, and the deletion.
#include "cli/Destroy.h"

#include "app/KernelHandles.h"
#include "app/LastError.h"
#include "app/Utf8.h"

#include <windows.h>

namespace {

std::unexpected<std::string> Failure(const char* step) {
    const DWORD code = ::GetLastError();
    return std::unexpected(std::string(step) + ": " + ToUtf8(SystemErrorText(code)));
}

} // namespace

std::expected<void, std::string> DestroyFile(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Failure("cannot read the source's attributes");
    }
    // The truncating open fails on a read-only file.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        !::SetFileAttributesW(path.c_str(),
                              attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) {
        return Failure("cannot clear the source's read-only attribute");
    }
    {
        UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                      TRUNCATE_EXISTING,
                                      FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING, nullptr));
        if (!file) {
            return Failure("cannot cut the source to length zero");
        }
        if (!::FlushFileBuffers(file.get())) {
            return Failure("cannot flush the emptied source");
        }
    }
    if (!::DeleteFileW(path.c_str())) {
        return Failure("cannot delete the emptied source");
    }
    return {};
}
