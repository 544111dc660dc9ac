// The program's context-menu option on a 64-bit system, as the 32-bit program carries it out: the
// 32-bit library registered in this process, the 64-bit one through the 64-bit registration
// program, each in its own view of the class root, and both removed again.
#include "RegistryView.h"
#include "parts/services/Register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

fs::path OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        throw std::runtime_error("GetModuleFileNameW failed");
    }
    return fs::path(path).parent_path();
}

// The 64-bit build's zyr64.dll, named by the test's environment.
fs::path NativeLibrary() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZYR64_LIBRARY", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        throw std::runtime_error("ZYR64_LIBRARY names no file");
    }
    return path;
}

// A program folder as installed: the stand-in as ZYR.exe (registration only looks for it), the
// 32-bit library and, when asked, the 64-bit one. Its name holds a letter outside the ANSI code
// page, so the path must cross to the 64-bit side whole.
class ProgramFolder {
  public:
    explicit ProgramFolder(bool withNative) {
        const fs::path own = OwnFolder();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_path = own / L"wow64-work" /
                 (std::wstring(L"Programm \u0416 ") + std::wstring(test.begin(), test.end()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        fs::copy_file(own / L"shellext_standin.exe", m_path / L"ZYR.exe");
        fs::copy_file(own / L"zyr.dll", m_path / L"zyr.dll");
        if (withNative) {
            fs::copy_file(NativeLibrary(), m_path / L"zyr64.dll");
        }
    }
    ~ProgramFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::wstring Text() const { return m_path.wstring(); }
    std::wstring File(const wchar_t* name) const { return (m_path / name).wstring(); }

  private:
    fs::path m_path;
};

void ExpectHandlerKeys(REGSAM view, bool present) {
    for (const wchar_t* key : {kHandlerFileKey, kHandlerFolderKey}) {
        if (present) {
            EXPECT_EQ(kHandlerClassIdText, ClassRootText(view, key, nullptr));
        } else {
            EXPECT_EQ(std::nullopt, ClassRootText(view, key, nullptr));
        }
    }
}

void ExpectNothingRegistered() {
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        SCOPED_TRACE(view == KEY_WOW64_32KEY ? "32-bit view" : "64-bit view");
        EXPECT_EQ(std::nullopt, RegisteredServer(view));
        ExpectHandlerKeys(view, false);
    }
}

class RegisterBoth : public ::testing::Test {
  protected:
    void SetUp() override {
        BOOL wow64 = FALSE;
        ASSERT_TRUE(::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64)
            << "these tests need a 64-bit Wine prefix";
        ExpectNothingRegistered();
    }
};

} // namespace

TEST_F(RegisterBoth, EachViewGetsItsOwnLibraryAndBothAreRemoved) {
    const ProgramFolder folder(true);
    RegisterLibraries(folder.Text(), true);
    EXPECT_EQ(folder.File(L"zyr.dll"), RegisteredServer(KEY_WOW64_32KEY));
    EXPECT_EQ(folder.File(L"zyr64.dll"), RegisteredServer(KEY_WOW64_64KEY));
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        SCOPED_TRACE(view == KEY_WOW64_32KEY ? "32-bit view" : "64-bit view");
        EXPECT_EQ(L"Apartment", ClassRootText(view, kHandlerServerKey, L"ThreadingModel"));
        ExpectHandlerKeys(view, true);
    }

    RegisterLibraries(folder.Text(), false);
    ExpectNothingRegistered();
}

TEST_F(RegisterBoth, WithoutThe64BitLibraryOnlyThe32BitOneIsRegistered) {
    const ProgramFolder folder(false);
    RegisterLibraries(folder.Text(), true);
    EXPECT_EQ(folder.File(L"zyr.dll"), RegisteredServer(KEY_WOW64_32KEY));
    EXPECT_EQ(std::nullopt, RegisteredServer(KEY_WOW64_64KEY));
    RegisterLibraries(folder.Text(), false);
    ExpectNothingRegistered();
}

TEST_F(RegisterBoth, TheRegistrationProgramsExitCodeTellsTheOutcome) {
    const ProgramFolder folder(true);
    const auto registered = RegisterNative(folder.File(L"zyr64.dll"), true);
    ASSERT_TRUE(registered.has_value());
    EXPECT_EQ(0u, *registered);
    EXPECT_EQ(folder.File(L"zyr64.dll"), RegisteredServer(KEY_WOW64_64KEY));
    // The 32-bit side stays as it was: only the 64-bit library was asked for.
    EXPECT_EQ(std::nullopt, RegisteredServer(KEY_WOW64_32KEY));

    const auto removed = RegisterNative(folder.File(L"zyr64.dll"), false);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(0u, *removed);
    ExpectNothingRegistered();

    // A library that is not there cannot be loaded: the program says so with its exit code.
    const auto missing = RegisterNative(folder.File(L"absent64.dll"), true);
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(0u, *missing);
    ExpectNothingRegistered();
}
