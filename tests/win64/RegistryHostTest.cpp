// A 64-bit file manager's road into the program on a 64-bit system: the 32-bit ZYR.exe, started
// with its context-menu option on, registers both libraries; COM in this 64-bit process then loads
// zyr64.dll from the registry, its single entry is chosen, and the 32-bit program beside it starts
// with the selection.
#include "ChildProcesses.h"
#include "DropDataObject.h"
#include "RegistryView.h"
#include "ShellExtension.h"
#include "Win64Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;
namespace fs = std::filesystem;

namespace {

constexpr UINT kFirstCommand = 500;
// Registration is two short steps; a start that takes longer than this has gone wrong.
constexpr int kRegistrationPolls = 600;
constexpr DWORD kPollMilliseconds = 100;

std::string WholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Bytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// The program folder as the release installs it, and a data folder beside it for the selection.
class Installation {
  public:
    Installation() {
        m_root = OwnFolder() / L"win64-work" / L"Programme \u00E4";
        fs::remove_all(m_root);
        fs::create_directories(App());
        fs::create_directories(Data());
        const fs::path win32 = Win32Folder();
        for (const wchar_t* file : {L"ZYR.exe", L"English.lng", L"Deutsch.lng", L"zyr.dll"}) {
            fs::copy_file(win32 / file, App() / file);
        }
        fs::copy_file(OwnFolder() / L"zyr64.dll", App() / L"zyr64.dll");
    }

    fs::path App() const { return m_root / L"app"; }
    fs::path Data() const { return m_root / L"data"; }

    void WriteSettings(std::string_view lines) const {
        std::ofstream out(App() / L"ZYR.ini", std::ios::binary);
        out << "[Einstellungen]\r\n" << lines;
    }

    // Puts the stand-in, which records how it was started, where the program was.
    void ReplaceProgramByStandIn() const {
        // Removed first: this library's copy_file does not replace a file under Wine.
        fs::remove(App() / L"ZYR.exe");
        fs::copy_file(Win32Folder() / L"shellext_standin.exe", App() / L"ZYR.exe");
    }

  private:
    fs::path m_root;
};

// Starts the program without arguments, as the user does, and stops it at the end of the scope.
class StartedProgram {
  public:
    explicit StartedProgram(const fs::path& program) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        m_started =
            ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, program.parent_path().c_str(), &startup, &m_process);
    }
    ~StartedProgram() {
        if (m_started) {
            ::TerminateProcess(m_process.hProcess, 0);
            ::WaitForSingleObject(m_process.hProcess, INFINITE);
            ::CloseHandle(m_process.hThread);
            ::CloseHandle(m_process.hProcess);
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return m_started; }

  private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

// Waits until each view names its own library of the folder; false when they never both do.
bool WaitForBothRegistered(const fs::path& app) {
    const std::wstring native = (app / L"zyr64.dll").wstring();
    const std::wstring classic = (app / L"zyr.dll").wstring();
    for (int poll = 0; poll < kRegistrationPolls; ++poll) {
        if (RegisteredServer(KEY_WOW64_64KEY) == native &&
            RegisteredServer(KEY_WOW64_32KEY) == classic) {
            return true;
        }
        ::Sleep(kPollMilliseconds);
    }
    return false;
}

class RegistryHost : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ChildProcesses::Instance().ForgetEnded();
    }
    void TearDown() override {
        // Nothing of this test stays registered for the next run in the prefix: the 64-bit
        // library removes its own entries, the 32-bit class key goes by hand.
        const ShellExtension library((m_installation.App() / L"zyr64.dll").wstring());
        EXPECT_EQ(S_OK, library.UnregisterServer());
        for (const wchar_t* key : {kHandlerServerKey, kHandlerClassKey}) {
            ::RegDeleteKeyExW(HKEY_CLASSES_ROOT, key, KEY_WOW64_32KEY, 0);
        }
        ::CoUninitialize();
    }

    Installation m_installation;
};

} // namespace

TEST_F(RegistryHost, TheProgramRegistersBothAndTheShellStartsItThroughZyr64) {
    ASSERT_EQ(std::nullopt, RegisteredServer(KEY_WOW64_64KEY));
    ASSERT_EQ(std::nullopt, RegisteredServer(KEY_WOW64_32KEY));
    m_installation.WriteSettings("Sprache=English\r\nContextMenue=1\r\n");
    {
        // The settings window carries the option out as it loads, at every start.
        const StartedProgram program(m_installation.App() / L"ZYR.exe");
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(WaitForBothRegistered(m_installation.App()))
            << "64-bit view: "
            << fs::path(RegisteredServer(KEY_WOW64_64KEY).value_or(L"nothing")).string()
            << ", 32-bit view: "
            << fs::path(RegisteredServer(KEY_WOW64_32KEY).value_or(L"nothing")).string();
    }
    m_installation.ReplaceProgramByStandIn();

    const fs::path file = m_installation.Data() / L"Brief \u00E9.txt";
    std::ofstream(file) << "letter";
    const fs::path folder = m_installation.Data() / L"Ordner";
    fs::create_directories(folder / L"inner");
    DropDataObject data({file.wstring(), folder.wstring()});
    {
        // The shell finds the library through the class id alone, in its own (64-bit) view.
        ComPtr<IShellExtInit> init;
        ASSERT_EQ(S_OK, ::CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellExtInit,
                                           reinterpret_cast<void**>(init.GetAddressOf())));
        EXPECT_NE(nullptr, ::GetModuleHandleW((m_installation.App() / L"zyr64.dll").c_str()));
        ASSERT_EQ(S_OK, init->Initialize(nullptr, &data, nullptr));
        ComPtr<IContextMenu> menu;
        ASSERT_EQ(S_OK, init.As(&menu));

        const HMENU popup = ::CreatePopupMenu();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1),
                  menu->QueryContextMenu(popup, 0, kFirstCommand, kFirstCommand + 50, CMF_NORMAL));
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
        EXPECT_EQ(1, ::GetMenuItemCount(popup));
        EXPECT_EQ(std::wstring(L"&Murvello"), text);
        EXPECT_EQ(kFirstCommand, ::GetMenuItemID(popup, 0));
        ::DestroyMenu(popup);

        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof(info);
        info.lpVerb = MAKEINTRESOURCEA(0);
        info.nShow = SW_SHOWNORMAL;
        ChildProcesses::Instance().ForgetEnded();
        EXPECT_EQ(S_OK, menu->InvokeCommand(&info));
    }
    ASSERT_TRUE(ChildProcesses::Instance().WaitForEnd()) << "zyr64.dll started no program";
    const std::wstring expected = L"\"" + (m_installation.App() / L"ZYR.exe").wstring() + L"\" \"" +
                                  file.wstring() + L"\" \"" + folder.wstring() + L"\"";
    EXPECT_EQ(Bytes(expected), WholeFile(m_installation.App() / L"arguments.bin"));
    EXPECT_EQ("1 9", WholeFile(m_installation.App() / L"startup.txt"));
}
