// Fresh folders with a copy of zyr.dll and the stand-in program, and file helpers for the tests.
#include "TestFolder.h"

#include <atomic>
#include <stdexcept>

#include <windows.h>

namespace {

std::wstring TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) {
        throw std::runtime_error("no temporary folder");
    }
    return std::wstring(path, length);
}

void Copy(const std::wstring& from, const std::wstring& to) {
    if (!::CopyFileW(from.c_str(), to.c_str(), TRUE)) {
        throw std::runtime_error("cannot copy a test file");
    }
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

} // namespace

std::wstring BuildFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path, length);
    return self.substr(0, self.rfind(L'\\') + 1);
}

TestFolder::TestFolder(bool withProgram) {
    static std::atomic<int> counter{0};
    // Process ids come round again, so a folder left by an aborted run may hold a name already.
    for (;;) {
        m_path = TempFolder() + L"zyr-\u0416-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter) + L"\\";
        if (::CreateDirectoryW(m_path.c_str(), nullptr)) {
            break;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            throw std::runtime_error("cannot make a test folder");
        }
    }
    Copy(BuildFolder() + L"zyr.dll", Library());
    if (withProgram) {
        Copy(BuildFolder() + L"shellext_standin.exe", Program());
    }
}

TestFolder::~TestFolder() {
    RemoveTree(m_path);
}

std::wstring TestFolder::MakeFile(const std::wstring& name) const {
    const std::wstring path = m_path + name;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot make a test file");
    }
    ::CloseHandle(file);
    return path;
}

std::wstring TestFolder::MakeFolder(const std::wstring& name) const {
    const std::wstring path = m_path + name;
    if (!::CreateDirectoryW(path.c_str(), nullptr)) {
        throw std::runtime_error("cannot make a test subfolder");
    }
    return path;
}

std::string ReadWholeFile(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open a file the test expects");
    }
    std::string content(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    const BOOL ok =
        ::ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
    ::CloseHandle(file);
    if (!ok || read != content.size()) {
        throw std::runtime_error("cannot read a file the test expects");
    }
    return content;
}
