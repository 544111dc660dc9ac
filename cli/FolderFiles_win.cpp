// The folder walk on FindFirstFileW with long-form paths: the standard library's listing on this
// platform stops at folders deeper than 260 characters.
#include "cli/FolderFiles.h"

#include "core/common/KernelHandles.h"
#include "core/common/LongPath_win.h"

#include <windows.h>

namespace fs = std::filesystem;

std::error_code WalkFolder(const fs::path& folder, FolderWalk& walk,
                           std::optional<std::size_t> parent) {
    std::wstring base = folder.native();
    // The base must end in a separator, as both the star and the entry names are appended to it:
    // "C:\a" becomes "C:\a\", while "C:\" stays as it is.
    if (base.empty() || (base.back() != L'\\' && base.back() != L'/')) {
        base += L'\\';
    }
    WIN32_FIND_DATAW entry{};
    const UniqueFind listing(::FindFirstFileW((LongPath(base) + L"*").c_str(), &entry));
    if (!listing) {
        // Returning here, before the folder is recorded, means a folder passed over has no place
        // in walk.folders; its name still stands in its parent's names.
        const DWORD code = ::GetLastError();
        // A drive's empty root lists nothing at all; a folder closed to the user is passed over.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_ACCESS_DENIED) {
            return {};
        }
        return std::error_code(static_cast<int>(code), std::system_category());
    }
    const std::size_t at = walk.folders.size();
    walk.folders.push_back({folder, parent, {}});
    std::vector<fs::path> below;
    do {
        const std::wstring name(entry.cFileName);
        // Walking into "." would list the same folder again without end.
        if (name == L"." || name == L"..") {
            continue;
        }
        walk.folders[at].names.emplace_back(name);
        if (entry.cAlternateFileName[0] != L'\0') {
            walk.folders[at].names.emplace_back(entry.cAlternateFileName);
        }
        // Built from the folder as it was given: the long form serves the listing call only and
        // does not get into the walk's paths.
        const fs::path path = base + name;
        // Any reparse point counts as a link here, so a folder that carries one is named but not
        // entered.
        const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ListedFile file;
            file.path = path;
            file.folder = at;
            file.plain = !link && (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
            // The high half is widened before the shift, which would be undefined on 32 bits: high
            // 1 and low 5 give 4294967301.
            file.size =
                (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
            walk.files.push_back(std::move(file));
        } else if (!link) {
            below.push_back(path);
        }
    } while (::FindNextFileW(listing.get(), &entry));
    // FindNextFileW returns false both at the end and on a failure; only the last error tells them
    // apart, so it is read before any other call.
    const DWORD code = ::GetLastError();
    if (code != ERROR_NO_MORE_FILES) {
        return std::error_code(static_cast<int>(code), std::system_category());
    }
    for (const auto& folderBelow : below) {
        if (const auto failed = WalkFolder(folderBelow, walk, at)) {
            return failed;
        }
    }
    return {};
}
