// The test folders' walk and removal on FindFirstFileW with "\\?\" paths: the standard library's
// listing on this platform stops at folders deeper than 260 characters.
#include "FileTree.h"

#include "core/common/KernelHandles.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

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

// Wine's own export, and the Unix name of a Windows path; empty elsewhere.
std::string UnixNameOf(const fs::path& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    static const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        return {};
    }
    const std::unique_ptr<char, void (*)(char*)> name(
        unixName(path.c_str()), [](char* text) { ::HeapFree(::GetProcessHeap(), 0, text); });
    return name ? std::string(name.get()) : std::string();
}

// Runs a Unix tool as Wine starts one, from its Unix path through drive Z:, and waits up to ten
// seconds for `done`: Wine hands back no handle of such a process to wait for.
bool RunUnixTool(const std::wstring& commandLine, const std::function<bool()>& done) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
        return false;
    }
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    for (int i = 0; i < 1000 && !done(); ++i) {
        ::Sleep(10);
    }
    return done();
}

bool Exists(const fs::path& path) {
    return ::GetFileAttributesW(Extended(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Quoted(const std::string& unixName) {
    return L"\"" + std::wstring(unixName.begin(), unixName.end()) + L"\"";
}

bool IsLink(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(Extended(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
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

bool MakeSymbolicLink(const fs::path& target, const fs::path& link) {
    // A call of Windows Vista and later; unprivileged where the system allows it (developer mode).
    using CreateLink = BOOLEAN(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
    constexpr DWORD kUnprivileged = 0x2;
    const auto createLink = reinterpret_cast<CreateLink>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CreateSymbolicLinkW")));
    if (createLink != nullptr &&
        createLink(Extended(link).c_str(), Extended(target).c_str(), kUnprivileged) &&
        IsLink(link)) {
        return true;
    }
    const std::string from = UnixNameOf(target);
    const std::string to = UnixNameOf(link);
    return !from.empty() && !to.empty() &&
           RunUnixTool(L"Z:\\bin\\ln -s " + Quoted(from) + L" " + Quoted(to),
                       [&] { return Exists(link); });
}

bool RemoveSymbolicLink(const fs::path& link) {
    if (IsLink(link)) {
        return ::DeleteFileW(Extended(link).c_str()) != 0;
    }
    const std::string name = UnixNameOf(link);
    return !name.empty() &&
           RunUnixTool(L"Z:\\bin\\rm " + Quoted(name), [&] { return !Exists(link); });
}
