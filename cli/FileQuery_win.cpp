// The checks' file queries on CreateFileW and the handle's information, every path in its long form
// (core/common/LongPath_win.h). Calls that came after Windows XP are not used.
#include "cli/FileQuery.h"

#include "core/common/KernelHandles.h"
#include "core/common/LongPath_win.h"

#include <windows.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

bool Absent(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// Attribute access opens files, folders and devices alike without disturbing anyone who has them
// open. Links are followed unless the name itself is asked about.
UniqueFile OpenToLook(const fs::path& path, bool followLinks) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return UniqueFile(::CreateFileW(LongPath(path.native()).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, flags, nullptr));
}

// Where the parts below the root begin in a full long-form path: after "\\?\C:\" or after the
// share of "\\?\UNC\server\share\".
std::size_t RootLength(const std::wstring& full) {
    if (!full.starts_with(L"\\\\?\\UNC\\")) {
        return std::min<std::size_t>(full.size(), 7);
    }
    std::size_t at = 8;
    for (int separators = 0; separators < 2 && at < full.size(); ++at) {
        separators += full[at] == L'\\' ? 1 : 0;
    }
    return at;
}

// The existing part of a full long-form path in the spelling of its folder entries (short 8.3
// names expanded, letter case as stored), the rest as it stands. Each part is looked up in its
// folder, which works at any depth; GetLongPathNameW does not expand long-form paths on every
// system.
std::wstring Spelled(const std::wstring& full) {
    const std::size_t root = RootLength(full);
    std::wstring spelled = full.substr(0, root);
    bool looking = true;
    std::size_t start = root;
    while (start < full.size()) {
        std::size_t end = full.find(L'\\', start);
        if (end == std::wstring::npos) {
            end = full.size();
        }
        const std::wstring part = full.substr(start, end - start);
        // A wildcard would make the lookup a search; no existing name holds one.
        looking = looking && !part.empty() && part.find_first_of(L"*?") == std::wstring::npos;
        WIN32_FIND_DATAW entry{};
        const UniqueFind found(looking ? ::FindFirstFileW((spelled + part).c_str(), &entry)
                                       : INVALID_HANDLE_VALUE);
        looking = looking && static_cast<bool>(found);
        spelled += looking ? std::wstring(entry.cFileName) : part;
        if (end < full.size()) {
            spelled += L'\\';
        }
        start = end + 1;
    }
    return spelled;
}

// Folder entries ignore letter case; the invariant mapping is the same on every system, and maps
// each character on its own, so a path folded is its parts folded.
fs::path Folded(const std::wstring& name) {
    std::wstring folded(name.size(), L'\0');
    if (name.empty() || ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                                       static_cast<int>(name.size()), folded.data(),
                                       static_cast<int>(folded.size())) == 0) {
        return fs::path(name);
    }
    return fs::path(folded);
}

} // namespace

std::expected<FileFacts, std::error_code> FactsOf(const fs::path& path) {
    const UniqueFile file = OpenToLook(path, true);
    if (!file) {
        const DWORD code = ::GetLastError();
        if (Absent(code)) {
            return FileFacts{};
        }
        return std::unexpected(std::error_code(static_cast<int>(code), std::system_category()));
    }
    FileFacts found;
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        found.kind = FileKind::Other;
        return found;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) {
        return std::unexpected(
            std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
    }
    found.volume = information.dwVolumeSerialNumber;
    found.file =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        found.kind = FileKind::Folder;
    } else {
        found.kind = FileKind::RegularFile;
        found.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                     information.nFileSizeLow;
    }
    return found;
}

bool NameTaken(const fs::path& path) {
    if (OpenToLook(path, false)) {
        return true;
    }
    return !Absent(::GetLastError());
}

fs::path ComparableName(const fs::path& path) {
    const std::wstring full = LongPath(path.native());
    // Only a full path in the long form has parts to spell; anything else is compared as it came.
    return Folded(full.starts_with(L"\\\\?\\") ? Spelled(full) : full);
}

fs::path ComparableEntryName(const fs::path& name) {
    return Folded(name.native());
}

fs::path ComparableNames::Of(const fs::path& path, bool exists) {
    const std::wstring full = LongPath(path.native());
    if (!full.starts_with(L"\\\\?\\")) {
        return ComparableName(path);
    }
    const std::size_t separator = full.rfind(L'\\');
    const std::wstring last = full.substr(separator + 1);
    // A name at a drive's root or a share's, or one that ends in a separator, is spelled whole.
    if (separator < RootLength(full) || last.empty()) {
        return ComparableName(path);
    }
    const std::wstring folder = full.substr(0, separator);
    auto known = m_folders.find(folder);
    if (known == m_folders.end()) {
        known = m_folders.emplace(folder, Spelled(folder)).first;
    }
    std::wstring name = known->second + L'\\';
    WIN32_FIND_DATAW entry{};
    const bool lookUp = exists && last.find_first_of(L"*?") == std::wstring::npos;
    const UniqueFind found(lookUp ? ::FindFirstFileW((name + last).c_str(), &entry)
                                  : INVALID_HANDLE_VALUE);
    name += found ? std::wstring(entry.cFileName) : last;
    return Folded(name);
}
