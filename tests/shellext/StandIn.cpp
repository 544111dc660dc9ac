// Stands in for ZYR.exe in the library's tests: records the argument text it was started with,
// byte for byte, and how it was asked to show its window, in files beside itself.
#include <string>

#include <windows.h>

namespace {

std::wstring OwnFolder() {
    wchar_t path[32768] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, 32768);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

bool WriteWholeFile(const std::wstring& path, const void* data, DWORD size) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok = ::WriteFile(file, data, size, &written, nullptr) && written == size;
    return ::CloseHandle(file) && ok;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring folder = OwnFolder();
    const wchar_t* commandLine = ::GetCommandLineW();
    const auto bytes = static_cast<DWORD>(::lstrlenW(commandLine) * sizeof(wchar_t));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ::GetStartupInfoW(&startup);
    const std::string show = std::to_string(startup.dwFlags & STARTF_USESHOWWINDOW) + " " +
                             std::to_string(startup.wShowWindow);

    const bool ok =
        WriteWholeFile(folder + L"startup.txt", show.data(), static_cast<DWORD>(show.size())) &&
        WriteWholeFile(folder + L"arguments.bin", commandLine, bytes);
    return ok ? 0 : 1;
}
