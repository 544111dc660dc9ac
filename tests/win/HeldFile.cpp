// Starts FileHolder.exe beside the test program and waits until it holds the file.
#include "HeldFile.h"

#include <stdexcept>

namespace {

std::filesystem::path HolderProgram() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / L"FileHolder.exe";
}

} // namespace

HeldFile::HeldFile(const std::filesystem::path& file, Access access) {
    static int counter = 0;
    const std::wstring tag =
        std::to_wstring(::GetCurrentProcessId()) + L"." + std::to_wstring(++counter);
    const std::wstring readyName = L"ZyrHolderReady." + tag;
    const std::wstring releaseName = L"ZyrHolderRelease." + tag;
    m_ready = ::CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    m_release = ::CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
    std::wstring commandLine = L"\"" + HolderProgram().wstring() + L"\" \"" + file.wstring() +
                               L"\" " + (access == Access::Write ? L"write " : L"read ") +
                               readyName + L" " + releaseName;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (m_ready == nullptr || m_release == nullptr ||
        !::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_process)) {
        throw std::runtime_error("cannot start FileHolder.exe");
    }
    const HANDLE waitFor[] = {m_ready, m_process.hProcess};
    if (::WaitForMultipleObjects(2, waitFor, FALSE, 60000) != WAIT_OBJECT_0) {
        throw std::runtime_error("FileHolder.exe did not take the file");
    }
}

HeldFile::~HeldFile() {
    ::SetEvent(m_release);
    ::WaitForSingleObject(m_process.hProcess, 60000);
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_ready);
    ::CloseHandle(m_release);
}
