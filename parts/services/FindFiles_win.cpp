// Listing a folder through the platform for FindFiles.
#include "core/i18n/FindFiles.h"

#include "core/common/KernelHandles.h"
#include "core/common/LongPath_win.h"

#include <windows.h>

namespace {

constexpr std::int32_t kPathNotFound = 76;

std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    if (!lower.empty()) {
        ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    }
    return lower;
}

Error PathNotFound(const std::wstring& folder) {
    Error error;
    error.number = kPathNotFound;
    error.source = "frmSpracheinstellung.FindFiles";
    error.description = L"Path not found: " + folder;
    return error;
}

} // namespace

std::expected<int, Error> FindFiles(std::wstring_view folder, std::vector<std::wstring>& files,
                                    std::wstring_view pattern, std::uint32_t attributeMask,
                                    bool recursive) {
    std::wstring base(folder);
    if (base.empty() || base.back() != L'\\') {
        base += L'\\';
    }
    const std::wstring lowerPattern = Lower(pattern);

    WIN32_FIND_DATAW entry{};
    const UniqueFind listing(::FindFirstFileW((LongPath(base) + L"*").c_str(), &entry));
    if (!listing) {
        return std::unexpected(PathNotFound(base));
    }
    int count = 0;
    do {
        const std::wstring name(entry.cFileName);
        const std::wstring path = base + name;
        const DWORD attributes = ::GetFileAttributesW(LongPath(path).c_str());
        const bool readable = attributes != INVALID_FILE_ATTRIBUTES;
        if (!readable || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (recursive && readable && name != L"." && name != L"..") {
                const auto below = FindFiles(path, files, pattern, attributeMask, true);
                if (!below) {
                    return below;
                }
                count += *below;
            }
        } else if ((attributes & attributeMask) == attributeMask &&
                   MatchesPattern(Lower(name), lowerPattern)) {
            files.push_back(path);
            ++count;
        }
    } while (::FindNextFileW(listing.get(), &entry));
    return count;
}
