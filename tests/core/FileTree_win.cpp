// The test folders' walk and removal on FindFirstFileW with "\\?\" paths: the standard library's
// listing on this platform stops at folders deeper than 260 characters.
#include "FileTree.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The test folders are full drive paths; only the separators need making plain.
std::wstring Extended(const fs::path& path) {
    std::wstring text = path.native();
    for (wchar_t& c : text) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return L"\\\\?\\" + text;
}

template <typename Visit> void ForEachEntry(const fs::path& folder, Visit visit) {
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = ::FindFirstFileW((Extended(folder) + L"\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name(entry.cFileName);
        if (name != L"." && name != L"..") {
            visit(folder / name, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        }
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
}

void CollectBelow(const fs::path& folder, std::vector<fs::path>& files) {
    ForEachEntry(folder, [&](const fs::path& path, bool isFolder) {
        if (isFolder) {
            CollectBelow(path, files);
        } else {
            files.push_back(path);
        }
    });
}

} // namespace

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    CollectBelow(folder, files);
    return files;
}

void RemoveTree(const fs::path& folder) {
    ForEachEntry(folder, [](const fs::path& path, bool isFolder) {
        if (isFolder) {
            RemoveTree(path);
        } else {
            ::SetFileAttributesW(Extended(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(Extended(path).c_str());
        }
    });
    ::RemoveDirectoryW(Extended(folder).c_str());
}

bool LinkFile(const fs::path& existing, const fs::path& link) {
    return ::CreateHardLinkW(Extended(link).c_str(), Extended(existing).c_str(), nullptr) != 0;
}
