// Registration of zyr.dll under Wine, read back through the registry API: the five entries, the
// refusal without the program beside the library, removal, and the system's registration tool.
#include "ChildProcesses.h"
#include "MessageBoxWatcher.h"
#include "ShellExtension.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

namespace {

constexpr wchar_t kClassKey[] = L"CLSID\\{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";
constexpr wchar_t kServerKey[] = L"CLSID\\{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}\\InprocServer32";
constexpr wchar_t kFolderHandlerKey[] = L"Directory\\shellex\\ContextMenuHandlers\\ZYR";
constexpr wchar_t kFileHandlerKey[] = L"*\\shellex\\ContextMenuHandlers\\ZYR";
constexpr wchar_t kClassIdText[] = L"{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";

bool KeyExists(const wchar_t* key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(opened);
    return true;
}

// A REG_SZ value whose stored length includes exactly one terminating zero; nothing otherwise.
std::optional<std::wstring> StringValue(const wchar_t* key, const wchar_t* name) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t data[2048] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(data) - sizeof(wchar_t);
    const LONG result =
        ::RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
    ::RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ || bytes % sizeof(wchar_t) != 0 || bytes == 0) {
        return std::nullopt;
    }
    const std::size_t characters = bytes / sizeof(wchar_t);
    if (data[characters - 1] != L'\0') {
        return std::nullopt;
    }
    const std::wstring text(data, characters - 1);
    if (text.find(L'\0') != std::wstring::npos) {
        return std::nullopt;
    }
    return text;
}

void ExpectRegisteredAt(const std::wstring& library) {
    EXPECT_EQ(L"ZYR", StringValue(kClassKey, nullptr));
    EXPECT_EQ(library, StringValue(kServerKey, nullptr));
    EXPECT_EQ(L"Apartment", StringValue(kServerKey, L"ThreadingModel"));
    EXPECT_EQ(kClassIdText, StringValue(kFolderHandlerKey, nullptr));
    EXPECT_EQ(kClassIdText, StringValue(kFileHandlerKey, nullptr));
}

void ExpectNothingRegistered() {
    for (const wchar_t* key : {kFileHandlerKey, kFolderHandlerKey, kServerKey, kClassKey}) {
        EXPECT_FALSE(KeyExists(key)) << "left behind: " << std::string(key, key + ::lstrlenW(key));
    }
}

// Runs a command line to its end and gives its exit code.
DWORD RunToEnd(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return static_cast<DWORD>(-1);
    }
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

// Every test starts and ends with nothing of the library in the registry.
class RegistrationTest : public testing::Test {
  protected:
    void SetUp() override { RemoveRegistration(); }
    void TearDown() override {
        // A box nobody expected is a fault too; the watcher has closed it so the test could end.
        EXPECT_EQ(m_expectedMessages, m_messages.Seen().size());
        RemoveRegistration();
    }

    static void RemoveRegistration() {
        const TestFolder folder(false);
        const ShellExtension library(folder.Library());
        ASSERT_EQ(S_OK, library.UnregisterServer());
        ExpectNothingRegistered();
    }

    MessageBoxWatcher m_messages;
    std::size_t m_expectedMessages = 0;
};

} // namespace

TEST_F(RegistrationTest, WritesTheFiveEntriesWithTheLibrarysWidePath) {
    const TestFolder folder(true);
    const ShellExtension library(folder.Library());
    ASSERT_EQ(S_OK, library.RegisterServer());
    ExpectRegisteredAt(folder.Library());
}

TEST_F(RegistrationTest, RegisteringAgainReplacesThePath) {
    const TestFolder first(true);
    const TestFolder second(true);
    const ShellExtension firstLibrary(first.Library());
    const ShellExtension secondLibrary(second.Library());
    ASSERT_EQ(S_OK, firstLibrary.RegisterServer());
    ASSERT_EQ(S_OK, secondLibrary.RegisterServer());
    ExpectRegisteredAt(second.Library());
}

TEST_F(RegistrationTest, WithoutTheProgramBesideItNothingIsWritten) {
    const TestFolder folder(false);
    const ShellExtension library(folder.Library());
    EXPECT_EQ(E_FAIL, library.RegisterServer());
    m_expectedMessages = 1;
    const std::vector<SeenMessage> seen = m_messages.Seen();
    ExpectNothingRegistered();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(L"To register the ZYR Context Menu Extension,\r\n"
              L"install zyr.dll in the same directory than ZYR.exe.",
              seen[0].text);
    EXPECT_EQ(nullptr, seen[0].owner);
    EXPECT_TRUE(seen[0].hasIcon);
}

TEST_F(RegistrationTest, AFolderNamedLikeTheProgramIsNotTheProgram) {
    const TestFolder folder(false);
    ASSERT_TRUE(::CreateDirectoryW(folder.Program().c_str(), nullptr));
    const ShellExtension library(folder.Library());
    EXPECT_EQ(E_FAIL, library.RegisterServer());
    m_expectedMessages = 1;
    ExpectNothingRegistered();
}

TEST_F(RegistrationTest, UnregisteringRemovesEverythingAndSucceedsTwice) {
    const TestFolder folder(true);
    const ShellExtension library(folder.Library());
    ASSERT_EQ(S_OK, library.RegisterServer());
    EXPECT_EQ(S_OK, library.UnregisterServer());
    ExpectNothingRegistered();
    EXPECT_EQ(S_OK, library.UnregisterServer());
    ExpectNothingRegistered();
}

TEST_F(RegistrationTest, TheSystemsRegistrationToolRegistersAndRemovesIt) {
    const TestFolder folder(true);
    ASSERT_EQ(0u, RunToEnd(L"regsvr32.exe /s \"" + folder.Library() + L"\""));
    ExpectRegisteredAt(folder.Library());
    ASSERT_EQ(0u, RunToEnd(L"regsvr32.exe /u /s \"" + folder.Library() + L"\""));
    ExpectNothingRegistered();
}
