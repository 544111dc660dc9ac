// Exit in the middle of an update check whose site drips its answer: the program ends at once and
// leaves neither the fetch's temporary file nor "version.ini" beside it. Run through
// tests/win/about/with-server.sh, which starts the test site.
#include "ChildStart_win.h"

#include "core/common/KernelHandles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path OwnFolder() {
    wchar_t name[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, name, MAX_PATH);
    return fs::path(name).parent_path();
}

int TestSitePort() {
    wchar_t value[64] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZYR_TEST_SITE", value, 64);
    int port = 0;
    if (length > 0 && length < 64) {
        std::wistringstream(value) >> port;
    }
    return port;
}

// What lies beside the program besides its own files and the settings.
std::vector<std::wstring> Leftovers(const fs::path& folder) {
    std::vector<std::wstring> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::wstring name = entry.path().filename().wstring();
        if (name == L"version.ini" || entry.path().extension() == L".tmp") {
            found.push_back(name);
        }
    }
    return found;
}

TEST(UpdateCheckFaults, ExitDuringADrippingFetchLeavesNoTemporaryFile) {
    const int port = TestSitePort();
    ASSERT_NE(port, 0) << "run through with-server.sh: ZYR_TEST_SITE is not set";
    const fs::path folder = OwnFolder();
    const fs::path host = folder / L"fault_update_host.exe";
    ASSERT_TRUE(fs::exists(host));
    ASSERT_TRUE(fs::exists(folder / L"English.lng"));
    // What a run that failed left behind.
    for (const std::wstring& name : Leftovers(folder)) {
        fs::remove(folder / name);
    }
    std::ofstream(folder / L"ZYR.ini", std::ios::binary)
        << "[Einstellungen]\r\nSprache=English\r\nWebSite=http://127.0.0.1:" << port << "/drip\r\n";

    std::wstring line = QuotedArgument(host.wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(::CreateProcessW(host.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.c_str(), &startup, &started));
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    // The fetch alone would go on for 30 s: the program must not wait for it.
    ASSERT_EQ(::WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0) << "still running";
    DWORD code = 0;
    ASSERT_TRUE(::GetExitCodeProcess(process.get(), &code));
    ASSERT_NE(code, 3u) << "the fetch never got under way";
    EXPECT_EQ(code, 0u);
    // Wine lets the files of an ended process go a moment after the process has ended.
    std::vector<std::wstring> left = Leftovers(folder);
    for (int i = 0; i < 50 && !left.empty(); ++i) {
        ::Sleep(100);
        left = Leftovers(folder);
    }
    EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
    std::error_code ignored;
    fs::remove(folder / L"ZYR.ini", ignored);
}

} // namespace
