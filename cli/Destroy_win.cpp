// Destroying a file on Windows as the program does, on exactly the file checked: a handle that
// checks it and is held until it is deleted, the read-only attribute cleared, and a second handle
// on the same file that cuts it to zero with write-through and flushes.
#include "cli/Destroy.h"

#include "core/common/KernelHandles.h"
#include "core/common/LastError.h"
#include "core/common/LongPath_win.h"
#include "core/common/Utf8.h"
#include "core/crypto/FileIo_win.h"

#include <windows.h>

namespace {

// The two handles of the destruction let each other in, and nothing that reads the file elsewhere:
// a file another program is reading is not destroyed under it.
constexpr DWORD kShareWithEachOther = FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::unexpected<std::string> Failure(const char* step) {
    const DWORD code = ::GetLastError();
    return std::unexpected(std::string(step) + ": " + ToUtf8(SystemErrorText(code)));
}

} // namespace

std::expected<void, std::string> DestroyFile(const std::filesystem::path& name,
                                             const FileIdentity& expected) {
    const std::wstring path = LongPath(name.native());
    const UniqueFile checked(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | DELETE,
                                           kShareWithEachOther, nullptr, OPEN_EXISTING, 0,
                                           nullptr));
    if (!checked) {
        return Failure("cannot open the source");
    }
    const auto found = IdentityOfHandle(checked.get());
    if (!found || !SameFileUnchanged(*found, expected)) {
        return std::unexpected(kSourceNotAsProcessed);
    }
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Failure("cannot read the source's attributes");
    }
    // Cutting and deleting both fail on a read-only file.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        !::SetFileAttributesW(path.c_str(),
                              attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) {
        return Failure("cannot clear the source's read-only attribute");
    }
    // Cutting acts on the data every name shares: only a file with this one name is cut.
    if (found->links == 1) {
        const UniqueFile file(
            ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareWithEachOther, nullptr, OPEN_EXISTING,
                          FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING, nullptr));
        if (!file) {
            return Failure("cannot cut the source to length zero");
        }
        const auto opened = IdentityOfHandle(file.get());
        if (!opened || !SameFile(*opened, *found)) {
            return std::unexpected(kSourceNotAsProcessed);
        }
        if (!::SetEndOfFile(file.get())) {
            return Failure("cannot cut the source to length zero");
        }
        if (!::FlushFileBuffers(file.get())) {
            return Failure("cannot flush the emptied source");
        }
    }
    // Held with delete access until the name is gone, the file cannot be renamed over meanwhile.
    if (!::DeleteFileW(path.c_str())) {
        return Failure("cannot delete the emptied source");
    }
    return {};
}
