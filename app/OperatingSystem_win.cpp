// The platform's answers for the operating-system detection, and the Windows folder.
#include "app/OperatingSystem.h"

#include <windows.h>

namespace {
std::optional<VersionRecord> QueryVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExW(&info)) {
        return std::nullopt;
    }
    return VersionRecord{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

std::optional<std::uint16_t> QuerySuiteMask() {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) {
        return std::nullopt;
    }
    return info.wSuiteMask;
}

// Systems without the call cannot run 32-bit code under a 64-bit system, so its absence means no.
bool RunsUnderWow64() {
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) {
        return false;
    }
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process != nullptr && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}
} // namespace

VersionQuery PlatformVersionQuery() {
    return {QueryVersion, QuerySuiteMask, RunsUnderWow64};
}

Detection DetectOperatingSystem() {
    static OperatingSystemDetector detector(PlatformVersionQuery());
    return detector.Detect();
}

std::wstring GetWindowsFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length > folder.size()) {
        folder.resize(length);
        length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length > folder.size()) {
        return {};
    }
    folder.resize(length);
    return folder;
}

std::wstring OnScreenKeyboardPath() {
    return GetWindowsFolder() + L"\\System32\\osk.exe";
}
