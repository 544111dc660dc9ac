// The folder walk on FindFirstFileW with long-form paths: the standard library's listing on this
// platform stops at folders deeper than 260 characters.
#include "cli/FolderFiles.h"

#include "core/common/KernelHandles.h"
#include "core/common/LongPath_win.h"

#include <windows.h>

namespace fs = std::filesystem;

std::error_code CollectFolderFiles(const fs::path& folder, std::vector<fs::path>& files) {
    std::wstring base = folder.native();
    if (base.empty() || (base.back() != L'\\' && base.back() != L'/')) {
        base += L'\\';
    }
    WIN32_FIND_DATAW entry{};
    const UniqueFind listing(::FindFirstFileW((LongPath(base) + L"*").c_str(), &entry));
    if (!listing) {
        const DWORD code = ::GetLastError();
        // A drive's empty root lists nothing at all; a folder closed to the user is passed over.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_ACCESS_DENIED) {
            return {};
        }
        return std::error_code(static_cast<int>(code), std::system_category());
    }
    do {
        const std::wstring name(entry.cFileName);
        const fs::path path = base + name;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            files.push_back(path);
        } else if (name != L"." && name != L".." &&
                   (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            if (const auto below = CollectFolderFiles(path, files)) {
                return below;
            }
        }
    } while (::FindNextFileW(listing.get(), &entry));
    const DWORD code = ::GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        return std::error_code(static_cast<int>(code), std::system_category());
    }
    return {};
}
