// Running a library's registration export on a worker thread: stand-in libraries for each outcome,
// and the real context-menu library writing and removing its entries.
#include "TestFolder.h"
#include "registry_test_keys.h"

#include "settings/Register.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace fs = std::filesystem;

namespace {

const std::wstring kClassKey = L"CLSID\\{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";
const std::wstring kClassText = L"{120B94B5-2E6F-5F13-94D0-414BCB64FAFF}";

fs::path TestProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// A copy of a built library under a name of its own, so each test loads a module of its own.
fs::path CopyLibrary(const wchar_t* built, const wchar_t* folderName, const wchar_t* copyName) {
    const fs::path folder = FreshFolder(folderName);
    const fs::path copy = folder / copyName;
    fs::copy_file(TestProgramFolder() / built, copy);
    return copy;
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[64] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 64);
    return length == 0 || length >= 64 ? std::wstring() : std::wstring(value, length);
}

TEST(Register, AnExportThatReturnsInTimeGivesOneAndTheLibraryIsReleased) {
    const fs::path library = CopyLibrary(L"registry_stub.dll", L"register-quick", L"quick.dll");
    ::SetEnvironmentVariableW(L"ZYR_STUB_REGISTERED", nullptr);

    EXPECT_EQ(Register(library.wstring(), true), kRegisterDone);

    const std::wstring thread = Environment(L"ZYR_STUB_REGISTERED");
    ASSERT_FALSE(thread.empty()) << "DllRegisterServer did not run";
    EXPECT_NE(thread, std::to_wstring(::GetCurrentThreadId())) << "the export ran on the caller";
    EXPECT_EQ(::GetModuleHandleW(library.c_str()), nullptr);
}

TEST(Register, AnExportThatOutlastsTheWaitKeepsItsLibraryLoaded) {
    const fs::path library = CopyLibrary(L"registry_stub.dll", L"register-slow", L"slow.dll");
    ::SetEnvironmentVariableW(L"ZYR_STUB_UNREGISTERED", nullptr);

    EXPECT_EQ(Register(library.wstring(), false, 100), kRegisterStillRunning);
    EXPECT_TRUE(Environment(L"ZYR_STUB_UNREGISTERED").empty()) << "the wait was not cut short";
    EXPECT_NE(::GetModuleHandleW(library.c_str()), nullptr);

    // The export finishes later in code that is still mapped: the process survives its return.
    for (int i = 0; i < 400 && Environment(L"ZYR_STUB_UNREGISTERED").empty(); ++i) {
        ::Sleep(50);
    }
    EXPECT_FALSE(Environment(L"ZYR_STUB_UNREGISTERED").empty());
    EXPECT_NE(::GetModuleHandleW(library.c_str()), nullptr);
}

TEST(Register, MissingLibraryAndMissingExportGiveTheirCodes) {
    const fs::path folder = FreshFolder(L"register-missing");
    EXPECT_EQ(Register((folder / L"zyr.dll").wstring(), true), kRegisterNoLibrary);
    EXPECT_EQ(Register((folder / L"zyr.dll").wstring(), false), kRegisterNoLibrary);

    const fs::path bare = CopyLibrary(L"registry_stub_bare.dll", L"register-bare", L"bare.dll");
    EXPECT_EQ(Register(bare.wstring(), true), kRegisterNoExport);
    EXPECT_EQ(Register(bare.wstring(), false), kRegisterNoExport);
    EXPECT_EQ(::GetModuleHandleW(bare.c_str()), nullptr);
}

TEST(Register, RegisterLibraryWithoutAFileRunsNothing) {
    const fs::path folder = FreshFolder(L"register-nofile");
    ::SetEnvironmentVariableW(L"ZYR_STUB_REGISTERED", nullptr);
    RegisterLibrary((folder / L"zyr.dll").wstring(), true);
    EXPECT_TRUE(Environment(L"ZYR_STUB_REGISTERED").empty());

    const fs::path library = CopyLibrary(L"registry_stub.dll", L"register-file", L"present.dll");
    RegisterLibrary(library.wstring(), true);
    EXPECT_FALSE(Environment(L"ZYR_STUB_REGISTERED").empty());
}

TEST(Register, TheContextMenuLibraryWritesAndRemovesItsEntries) {
    const fs::path folder = FreshFolder(L"register-zyr");
    const fs::path library = folder / L"zyr.dll";
    fs::copy_file(TestProgramFolder() / L"zyr.dll", library);
    // The library only looks for the program's file beside itself.
    MakeFile(folder / L"ZYR.exe", "stand-in");

    ASSERT_EQ(Register(library.wstring(), true), kRegisterDone);
    EXPECT_EQ(StoredText(kClassKey), L"ZYR");
    EXPECT_EQ(StoredText(kClassKey + L"\\InprocServer32"), library.wstring());
    EXPECT_EQ(StoredText(kClassKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(StoredText(L"Directory\\shellex\\ContextMenuHandlers\\ZYR"), kClassText);
    EXPECT_EQ(StoredText(L"*\\shellex\\ContextMenuHandlers\\ZYR"), kClassText);

    ASSERT_EQ(Register(library.wstring(), false), kRegisterDone);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists(L"Directory\\shellex\\ContextMenuHandlers\\ZYR"));
    EXPECT_FALSE(KeyExists(L"*\\shellex\\ContextMenuHandlers\\ZYR"));
}

} // namespace
