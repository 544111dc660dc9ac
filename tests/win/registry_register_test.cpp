// Running a library's registration export on a worker thread: stand-in libraries for each outcome,
// and the real context-menu library writing and removing its entries.
#include "TestFolder.h"
#include "registry_test_keys.h"

#include "settings/Register.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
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

    const auto result = Register(library.wstring(), true);
    ASSERT_TRUE(result.has_value()) << result.error().source;
    EXPECT_EQ(*result, S_OK);

    const std::wstring thread = Environment(L"ZYR_STUB_REGISTERED");
    ASSERT_FALSE(thread.empty()) << "DllRegisterServer did not run";
    EXPECT_NE(thread, std::to_wstring(::GetCurrentThreadId())) << "the export ran on the caller";
    EXPECT_EQ(::GetModuleHandleW(library.c_str()), nullptr);
}

TEST(Register, AnExportThatOutlastsTheWaitKeepsItsLibraryLoaded) {
    const fs::path library = CopyLibrary(L"registry_stub.dll", L"register-slow", L"slow.dll");
    ::SetEnvironmentVariableW(L"ZYR_STUB_UNREGISTERED", nullptr);

    const auto result = Register(library.wstring(), false, 100);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().source, "Register.Wait");
    EXPECT_EQ(result.error().number, static_cast<std::int32_t>(WAIT_TIMEOUT));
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
    const fs::path bare = CopyLibrary(L"registry_stub_bare.dll", L"register-bare", L"bare.dll");
    const struct {
        fs::path library;
        bool registering;
        const char* step;
        DWORD code;
    } cases[] = {
        {folder / L"zyr.dll", true, "Register.LoadLibrary", ERROR_MOD_NOT_FOUND},
        {folder / L"zyr.dll", false, "Register.LoadLibrary", ERROR_MOD_NOT_FOUND},
        {bare, true, "Register.GetProcAddress", ERROR_PROC_NOT_FOUND},
        {bare, false, "Register.GetProcAddress", ERROR_PROC_NOT_FOUND},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.library.string() +
                     (each.registering ? " registering" : " unregistering"));
        const auto result = Register(each.library.wstring(), each.registering);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().source, each.step);
        EXPECT_EQ(result.error().number, static_cast<std::int32_t>(each.code));
    }
    EXPECT_EQ(::GetModuleHandleW(bare.c_str()), nullptr);
}

TEST(Register, AFailingExportsResultReachesTheCaller) {
    const fs::path library =
        CopyLibrary(L"registry_stub_refusing.dll", L"register-refused", L"refusing.dll");
    const struct {
        bool registering;
        HRESULT expected;
    } cases[] = {{true, E_ACCESSDENIED}, {false, S_FALSE}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.registering ? "registering" : "unregistering");
        const auto result = Register(library.wstring(), each.registering);
        ASSERT_TRUE(result.has_value()) << result.error().source;
        EXPECT_EQ(*result, each.expected);
    }
    EXPECT_EQ(::GetModuleHandleW(library.c_str()), nullptr);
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

    ASSERT_EQ(Register(library.wstring(), true), S_OK);
    EXPECT_EQ(StoredText(kClassKey), L"ZYR");
    EXPECT_EQ(StoredText(kClassKey + L"\\InprocServer32"), library.wstring());
    EXPECT_EQ(StoredText(kClassKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(StoredText(L"Directory\\shellex\\ContextMenuHandlers\\ZYR"), kClassText);
    EXPECT_EQ(StoredText(L"*\\shellex\\ContextMenuHandlers\\ZYR"), kClassText);

    ASSERT_EQ(Register(library.wstring(), false), S_OK);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists(L"Directory\\shellex\\ContextMenuHandlers\\ZYR"));
    EXPECT_FALSE(KeyExists(L"*\\shellex\\ContextMenuHandlers\\ZYR"));
}

} // namespace
