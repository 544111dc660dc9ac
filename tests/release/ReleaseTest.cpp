// The unpacked release as a user on a 64-bit system meets it: the first start asks for the
// language and shows the drop zone, a file on the command line is encrypted through the key dialog
// and zyrcli.exe of the same folder opens the container, and the context-menu option registers both
// libraries of the folder. Every file used is the release's own; nothing comes from the build.
#include "RegistryView.h"
#include "ZyrProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kChooserClass = L"ZYR.frmSpracheinstellung";
constexpr const wchar_t* kMainWindowClass = L"ZYR.frmMain";
// The zyrcli test writes the same text as a narrow literal into its pass phrase file; the two have
// to change together.
constexpr const wchar_t* kPassPhrase = L"Winterabend7!Laterne";
// Only a hang takes this long; no outcome depends on it.
constexpr int kPolls = 1200;
// 1200 polls of 100 ms make two minutes before Eventually gives up.
constexpr DWORD kPollMilliseconds = 100;

// Where the test unpacked the zip, named by its environment.
fs::path ReleaseFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZYR_RELEASE_FOLDER", path, MAX_PATH);
    // The call returns 0 for an unset variable and the size it would need for a value that does
    // not fit, so both ends are checked.
    if (length == 0 || length >= MAX_PATH) {
        throw std::runtime_error("ZYR_RELEASE_FOLDER names no folder");
    }
    return path;
}

// A file that cannot be opened reads as an empty string, so a comparison with real content fails
// instead of throwing.
std::string WholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring Setting(const wchar_t* key) {
    wchar_t value[256] = {};
    // The default "<missing>" tells an absent key from one set to nothing. The full path matters:
    // a bare file name would be looked up in the Windows folder.
    const DWORD length = ::GetPrivateProfileStringW(L"Einstellungen", key, L"<missing>", value, 256,
                                                    (ReleaseFolder() / L"ZYR.ini").c_str());
    return std::wstring(value, length);
}

// Replaces the whole settings file, so it is called before the program starts, with every line
// carrying its own line end.
void WriteSettings(std::string_view lines) {
    std::ofstream out(ReleaseFolder() / L"ZYR.ini", std::ios::binary);
    out << "[Einstellungen]\r\n" << lines;
}

// The condition is checked once more after the last sleep, so a change during that sleep still
// counts. It can run many times and must bear repeating.
bool Eventually(const std::function<bool()>& condition) {
    for (int poll = 0; poll < kPolls; ++poll) {
        if (condition()) {
            return true;
        }
        ::Sleep(kPollMilliseconds);
    }
    return condition();
}

// Only the program's path is quoted here; callers quote their own arguments. A program that cannot
// be started gives 0xFFFFFFFF, and one still running after two minutes gives STILL_ACTIVE (259),
// so neither passes for exit code 0.
DWORD RunToEnd(const fs::path& program, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
        return static_cast<DWORD>(-1);
    }
    ::WaitForSingleObject(process.hProcess, 120000);
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

// Each test meets the folder as unpacked: no settings written by an earlier one.
class Release : public ::testing::Test {
  protected:
    void SetUp() override {
        std::error_code ignored;
        // Without this file the program asks for a language first, which the first-start test
        // relies on; the other tests that start it write their settings beforehand.
        fs::remove(ReleaseFolder() / L"ZYR.ini", ignored);
        // The folder lies beside the release, so the list of release files stays unaffected, and
        // the space in its name makes unquoted paths fail.
        m_data = ReleaseFolder().parent_path() / L"Eigene Dateien";
        fs::remove_all(m_data, ignored);
        fs::create_directories(m_data);
    }

    fs::path m_data;
};

} // namespace

TEST_F(Release, HoldsExactlyTheFilesOfTheRelease) {
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(ReleaseFolder())) {
        names.push_back(entry.path().filename().wstring());
    }
    // Sorting goes by character code, capitals before small letters and '.' before digits, so
    // "zyr.dll" comes before "zyr64.dll". A new file has to enter the expected list in that order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Deutsch.lng", L"English.lng", L"README.txt",
                                                L"ZYR.exe", L"ZYR_icon.ico", L"zyr.dll",
                                                L"zyr64.dll", L"zyrcli.exe"}));
    const std::string readme = WholeFile(ReleaseFolder() / L"README.txt");
    EXPECT_NE(readme.find("Murvello 2.3.3"), std::string::npos);
    // The first line feed has to belong to the first CR LF pair: in "ab\r\ncd" they are found at 3
    // and 2, and 3 equals 2 + 1. A lone line feed further up would be found earlier and fail, and
    // so does a text without line ends.
    EXPECT_EQ(readme.find('\n'), readme.find("\r\n") + 1) << "Windows line ends";
}

TEST_F(Release, FirstStartAsksForTheLanguageThenShowsTheDropZone) {
    RunningProgram program(ReleaseFolder() / L"ZYR.exe", L"");
    const HWND chooser = program.WaitForWindow(kChooserClass);
    ASSERT_NE(chooser, nullptr) << "the language chooser did not appear";
    const HWND list = ::GetDlgItem(chooser, kCboSprachenId);
    ASSERT_NE(list, nullptr);
    // The chooser fills and selects its list when it becomes active.
    ASSERT_TRUE(Eventually([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) != CB_ERR; }));
    EXPECT_EQ(2, ::SendMessageW(list, CB_GETCOUNT, 0, 0)) << "both shipped languages";
    // -1 makes the search cover the list from its first entry. Setting the selection by message
    // sends no CBN_SELCHANGE, so the test sends that notification itself, as a user's choice
    // would.
    const LRESULT english = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(L"English"));
    ASSERT_NE(english, CB_ERR);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(english), 0);
    ::SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(kCboSprachenId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    ClickControl(::GetDlgItem(chooser, kCmdSpracheSetId));

    const HWND main = program.WaitForWindow(kMainWindowClass);
    ASSERT_NE(main, nullptr) << "the drop zone did not appear";
    // Read only once the drop zone is up, when the chooser has done its work.
    EXPECT_EQ(Setting(L"Sprache"), L"English");
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    // Starts as a failure, so 0 has to come from the ended program.
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(Release, TheProgramEncryptsAFileAndZyrcliOpensTheContainer) {
    // With a language already set the chooser stays away and the key dialog is the only window to
    // answer.
    WriteSettings("Sprache=English\r\n");
    const fs::path file = m_data / L"Brief.txt";
    const std::string content = "Dear reader, this letter travels encrypted.";
    std::ofstream(file, std::ios::binary) << content;

    const ProgramOutcome outcome = RunProgram(
        ReleaseFolder() / L"ZYR.exe", L"\"" + file.wstring() + L"\"", EnterPassPhrase(kPassPhrase));
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_TRUE(outcome.messages.empty()) << "no message box";
    // Exactly one key dialog is expected; a second one would fail the comparison as well.
    ASSERT_EQ(outcome.keyDialogs, (std::vector<std::wstring>{L"ZYR.frmKey"}));
    const fs::path container = m_data / L"Brief.txt.zyr";
    ASSERT_TRUE(fs::exists(container));
    EXPECT_EQ(WholeFile(file), content) << "the original is kept by default";

    const fs::path passPhrase = m_data / L"pass.txt";
    std::ofstream(passPhrase, std::ios::binary) << "Winterabend7!Laterne\n";
    // The original still lies at "Brief.txt", so the decrypted copy gets a name of its own, again
    // with a space.
    const fs::path back = m_data / L"Brief zurueck.txt";
    EXPECT_EQ(0u, RunToEnd(ReleaseFolder() / L"zyrcli.exe",
                           L"decrypt -q \"" + container.wstring() + L"\" -o \"" + back.wstring() +
                               L"\" --passphrase-file \"" + passPhrase.wstring() + L"\""));
    EXPECT_EQ(WholeFile(back), content);
}

TEST_F(Release, TheContextMenuOptionRegistersBothLibrariesOfTheFolder) {
    WriteSettings("Sprache=English\r\nContextMenue=1\r\n");
    RunningProgram program(ReleaseFolder() / L"ZYR.exe", L"");
    ASSERT_NE(program.WaitForWindow(kMainWindowClass), nullptr);
    const std::wstring native = (ReleaseFolder() / L"zyr64.dll").wstring();
    const std::wstring classic = (ReleaseFolder() / L"zyr.dll").wstring();
    // Each registry view has to name its own library: the 64-bit view zyr64.dll, the 32-bit view
    // zyr.dll. A view with nothing registered compares unequal, so polling goes on until both are
    // there.
    EXPECT_TRUE(Eventually([&] {
        return RegisteredServer(KEY_WOW64_64KEY) == native &&
               RegisteredServer(KEY_WOW64_32KEY) == classic;
    })) << "64-bit view: "
        << fs::path(RegisteredServer(KEY_WOW64_64KEY).value_or(L"nothing")).string()
        << ", 32-bit view: "
        << fs::path(RegisteredServer(KEY_WOW64_32KEY).value_or(L"nothing")).string();
}
