// Destroying a file on Windows, on exactly the file checked: a handle on the name itself (a link is
// opened as the link, never followed) that checks the file, clears its read-only flag and deletes
// it, and a second handle on the same file that cuts it to zero with write-through and flushes.
#include "core/files/DestroyFile.h"

#include "core/common/KernelHandles.h"
#include "core/common/LongPath_win.h"
#include "core/files/FileIo_win.h"
#include "core/files/OpenFileCalls_win.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two handles of the destruction let each other in, and nothing that reads the file elsewhere:
// a file another program is reading is not destroyed under it.
constexpr DWORD kShareWithEachOther = FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Call at once after the failing call, before anything can overwrite the last error.
Error Failure(const char* step, const std::filesystem::path& path, DWORD code = ::GetLastError()) {
    return DestroyStepFailed(step, path, static_cast<std::int32_t>(code));
}

Error LinkRefused(const std::filesystem::path& path) {
    return Failure(kDestroyLink, path, ERROR_CANT_ACCESS_FILE);
}

// The handle that checks the file, clears its read-only flag and deletes it: the name itself is
// opened, a link as the link. Wine asks for the Unix write right where attribute access is asked,
// which a read-only file denies; it changes attributes through any handle, as its own
// SetFileAttributesW does, so there the handle goes without that access.
UniqueFile OpenToCheck(const std::wstring& path) {
    const auto open = [&](DWORD access) {
        return UniqueFile(::CreateFileW(path.c_str(), access, kShareWithEachOther, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    };
    UniqueFile checked = open(FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | DELETE);
    if (!checked && ::GetLastError() == ERROR_ACCESS_DENIED) {
        checked = open(FILE_READ_ATTRIBUTES | DELETE);
    }
    return checked;
}

// Wine shows a symbolic link to a file as the file it leads to, without the mark of a reparse
// point, and opens that file for it; only its own export tells Wine apart.
bool LinksLookLikeFiles() {
    static const bool wine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// The full name of the file the handle holds, in the long form, as the system's object name tells
// it (the kernel32 form of it stops at 260 characters under Wine).
std::optional<std::wstring> NameOfOpenFile(HANDLE file) {
    struct CountedText {
        USHORT length;
        USHORT maximumLength;
        PWSTR text;
    };
    using QueryObject = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kObjectNameInformation = 1;
    static const auto query = reinterpret_cast<QueryObject>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    if (query == nullptr) {
        return std::nullopt;
    }
    // Room for the longest name a counted text holds.
    std::vector<std::byte> buffer(sizeof(CountedText) + 65536);
    ULONG returned = 0;
    if (query(file, kObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
              &returned) < 0) {
        return std::nullopt;
    }
    const auto* name = reinterpret_cast<const CountedText*>(buffer.data());
    const std::wstring text(name->text, name->length / sizeof(wchar_t));
    // The system's own form \??\C:\... is the long form \\?\C:\... to the kernel32 calls.
    if (!text.starts_with(L"\\??\\")) {
        return std::nullopt;
    }
    return L"\\\\?\\" + text.substr(4);
}

std::size_t LastSeparator(const std::wstring& path) {
    const std::size_t at = path.rfind(L'\\');
    return at == std::wstring::npos ? 0 : at;
}

// The folder of a full long-form path, a drive's root with its backslash.
std::wstring FolderOf(const std::wstring& path) {
    std::wstring folder = path.substr(0, LastSeparator(path));
    if (folder.ends_with(L':')) {
        folder += L'\\';
    }
    return folder;
}

std::optional<std::pair<DWORD, std::uint64_t>> FolderIdentity(const std::wstring& folder) {
    const UniqueFile handle(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle || !::GetFileInformationByHandle(handle.get(), &info)) {
        return std::nullopt;
    }
    return std::pair(info.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

// Where links look like files, the handle of a link holds the file it leads to: a file of another
// name, or of the same name in another folder, than the entry the path names. When either cannot be
// told, the name counts as a link and the file stays.
bool IsLinkLookingLikeAFile(HANDLE file, const std::wstring& path) {
    if (!LinksLookLikeFiles()) {
        return false;
    }
    WIN32_FIND_DATAW entry{};
    const UniqueFind found(::FindFirstFileW(path.c_str(), &entry));
    const auto opened = NameOfOpenFile(file);
    if (!found || !opened) {
        return true;
    }
    if (opened->substr(LastSeparator(*opened) + 1) != entry.cFileName) {
        return true;
    }
    const auto named = FolderIdentity(FolderOf(path));
    const auto reached = FolderIdentity(FolderOf(*opened));
    return !named || !reached || *named != *reached;
}

// The read-only flag cleared on the checked file for the cut and the deletion, both of which it
// stops, and given back unless the file is gone.
class WritableForTheCut {
  public:
    WritableForTheCut(HANDLE file, DWORD attributes) : m_file(file), m_attributes(attributes) {
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            m_cleared = SetOpenFileAttributes(
                file, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
            m_failed = !m_cleared;
        }
    }
    ~WritableForTheCut() {
        if (m_cleared) {
            SetOpenFileAttributes(m_file, m_attributes);
        }
    }
    WritableForTheCut(const WritableForTheCut&) = delete;
    WritableForTheCut& operator=(const WritableForTheCut&) = delete;

    bool Failed() const { return m_failed; }
    // The file is gone: there is no flag to give back.
    void FileGone() { m_cleared = false; }

  private:
    HANDLE m_file;
    DWORD m_attributes;
    bool m_cleared = false;
    bool m_failed = false;
};

} // namespace

std::expected<void, Error> DestroyFile(const std::filesystem::path& name,
                                       const FileIdentity& expected) {
    const std::wstring path = LongPath(name.native());
    const UniqueFile checked = OpenToCheck(path);
    if (!checked) {
        return std::unexpected(Failure(kDestroyOpen, name));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(checked.get(), &info)) {
        return std::unexpected(DestroyRefused(name));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return std::unexpected(LinkRefused(name));
    }
    const auto found = IdentityOfHandle(checked.get());
    if (!found || !SameFileUnchanged(*found, expected)) {
        return std::unexpected(DestroyRefused(name));
    }
    if (IsLinkLookingLikeAFile(checked.get(), path)) {
        return std::unexpected(LinkRefused(name));
    }
    WritableForTheCut writable(checked.get(), info.dwFileAttributes);
    if (writable.Failed()) {
        return std::unexpected(Failure(kDestroyReadOnly, name));
    }
    // Cutting acts on the data every name shares: only a file with this one name is cut.
    if (found->links == 1) {
        const UniqueFile file(::CreateFileW(
            path.c_str(), GENERIC_WRITE, kShareWithEachOther, nullptr, OPEN_EXISTING,
            FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT,
            nullptr));
        if (!file) {
            return std::unexpected(Failure(kDestroyCut, name));
        }
        const auto opened = IdentityOfHandle(file.get());
        if (!opened || !SameFile(*opened, *found)) {
            return std::unexpected(DestroyRefused(name));
        }
        if (!::SetEndOfFile(file.get())) {
            return std::unexpected(Failure(kDestroyCut, name));
        }
        if (!::FlushFileBuffers(file.get())) {
            return std::unexpected(Failure(kDestroyFlush, name));
        }
    }
    // Deleted through the checked handle, as the platform's own deletion does it: the file checked
    // goes, even when another has been put under its name meanwhile. Its name goes as the handle
    // closes.
    if (!MarkForDeletion(checked.get(), true)) {
        return std::unexpected(Failure(kDestroyDelete, name));
    }
    writable.FileGone();
    return {};
}
