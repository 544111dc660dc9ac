// The system's own calls (ntdll) on an open file: on every Windows version this program runs on,
// where the kernel32 forms came later.
#include "core/files/OpenFileCalls_win.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Every change to an open file ends in SetInformation, which hands a filled structure to the
// system by handle and turns a failing status into the thread's last error. The public functions
// differ only in the structure they build and the number that names its kind. A move needs one
// step more: SystemName first makes the destination absolute in the system's form, because the
// native call resolves no relative or drive-letter path itself.
struct StatusBlock {
    void* status;
    ULONG_PTR information;
};

// Each number must go with its own structure, as the call sees only an untyped pointer and a size.
constexpr int kFileBasicInformation = 4;
constexpr int kFileRenameInformation = 10;
constexpr int kFileDispositionInformation = 13;

using SetInformationFile = LONG(NTAPI*)(HANDLE, StatusBlock*, void*, ULONG, int);
using StatusToError = ULONG(NTAPI*)(LONG);

// ntdll is mapped into every process, so its handle needs no loading or freeing; a name it does
// not export gives null.
template <class Function> Function SystemCall(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), name)));
}

bool SetInformation(HANDLE file, void* information, ULONG size, int kind) {
    static const auto set = SystemCall<SetInformationFile>("NtSetInformationFile");
    static const auto toError = SystemCall<StatusToError>("RtlNtStatusToDosError");
    if (set == nullptr || toError == nullptr) {
        ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }
    StatusBlock block{};
    const LONG status = set(file, &block, information, size, kind);
    // Failures have the top bit set, so they are negative as LONG: 0xC0000035, a name collision,
    // becomes ERROR_ALREADY_EXISTS, which Commit's callers recognise through IsExistingOutput.
    if (status < 0) {
        ::SetLastError(toError(status));
        return false;
    }
    return true;
}

// The name in the system's own form: \??\C:\folder\file, \??\UNC\server\share\file.
std::wstring SystemName(const std::filesystem::path& path) {
    std::wstring name = path.wstring();
    // Tested before the plain network form, which also starts with two backslashes.
    if (name.starts_with(L"\\\\?\\")) {
        return L"\\??\\" + name.substr(4);
    }
    // The size asked for counts the terminating zero and the second result does not: C:\a\b gives
    // 7, then 6, and the resize drops the zero.
    const DWORD needed = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
    full.resize(length);
    if (full.starts_with(L"\\\\")) {
        return L"\\??\\UNC\\" + full.substr(2);
    }
    return L"\\??\\" + full;
}

} // namespace

bool MarkForDeletion(HANDLE file, bool deleteOnClose) {
    BOOLEAN disposition = deleteOnClose ? TRUE : FALSE;
    return SetInformation(file, &disposition, sizeof disposition, kFileDispositionInformation);
}

bool MoveOpenFile(HANDLE file, const std::filesystem::path& destination, bool replace) {
    struct RenameInformation {
        BOOLEAN replaceIfExists;
        HANDLE rootDirectory;
        ULONG fileNameLength;
        WCHAR fileName[1];
    };
    const std::wstring name = SystemName(destination);
    if (name.empty()) {
        return false;
    }
    const std::size_t nameBytes = name.size() * sizeof(WCHAR);
    // The name runs on past the one-character array and is measured in bytes, without a
    // terminator: 8 characters take 16 bytes after the offset.
    std::vector<std::byte> buffer(offsetof(RenameInformation, fileName) + nameBytes);
    auto* rename = reinterpret_cast<RenameInformation*>(buffer.data());
    rename->replaceIfExists = replace ? TRUE : FALSE;
    rename->rootDirectory = nullptr;
    rename->fileNameLength = static_cast<ULONG>(nameBytes);
    name.copy(rename->fileName, name.size());
    return SetInformation(file, buffer.data(), static_cast<ULONG>(buffer.size()),
                          kFileRenameInformation);
}

bool SetOpenFileAttributes(HANDLE file, DWORD attributes) {
    // Times of zero leave the file's times as they are.
    struct BasicInformation {
        LARGE_INTEGER creationTime;
        LARGE_INTEGER lastAccessTime;
        LARGE_INTEGER lastWriteTime;
        LARGE_INTEGER changeTime;
        ULONG fileAttributes;
    };
    // What SetFileAttributesW lets through (FILE_ATTRIBUTE_VALID_SET_FLAGS); zero would mean
    // "unchanged" to the system, so a file without any takes the normal attribute.
    constexpr DWORD kSettable = 0x31A7;
    BasicInformation information{};
    information.fileAttributes = attributes & kSettable;
    // For example 0x821 keeps 0x21, while 0x10 alone leaves nothing and becomes normal.
    if (information.fileAttributes == 0) {
        information.fileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    return SetInformation(file, &information, sizeof information, kFileBasicInformation);
}
