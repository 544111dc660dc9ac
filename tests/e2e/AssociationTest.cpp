// A double-clicked ".zyr": the association written as the program writes it, its command found in
// the registry the way the shell finds it, and that command run on a real container through the
// decryption key dialog to the restored file.
#include "ChainChecks.h"
#include "ChildProcesses.h"
#include "Engine.h"
#include "ProgramFolder.h"
#include "ZyrProcess.h"
#include "parts/services/modRegistry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <shellapi.h>
#include <shlwapi.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Winter3%Schnee";
constexpr const wchar_t* kDecryptionDialog = L"ZYR.frmKeyDirect";

// The shell's lookup: the extension's key names the file type, whose open command runs.
std::optional<std::wstring> OpenCommandOfContainers() {
    const std::optional<std::wstring> fileType = ClassRootValue(L".zyr");
    if (!fileType || fileType->empty()) {
        return std::nullopt;
    }
    return ClassRootValue(*fileType + L"\\shell\\open\\command");
}

void RemoveAssociationKeys() {
    ::SHDeleteKeyW(HKEY_CLASSES_ROOT, L".zyr");
    ::SHDeleteKeyW(HKEY_CLASSES_ROOT, L"ZYR");
}

class Association : public ::testing::Test {
  protected:
    Association() : m_folder(CurrentTestFolderName(L"Association")) {}

    // Every test starts without an association and leaves none for the tests after it.
    void SetUp() override {
        RemoveAssociationKeys();
        m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
    }
    void TearDown() override { RemoveAssociationKeys(); }

    // As the settings window writes it for the program folder.
    void Associate() const {
        const std::wstring folder = m_folder.AppFolder().wstring();
        CreateAssociation(L"zyr", folder, L"ZYR", L"ZYR File", folder + L"\\ZYR_icon.ico");
    }

    std::wstring ExpectedCommand() const {
        return L"\"" + m_folder.AppFolder().wstring() + L"\\ZYR.exe\" %1";
    }

    // A container of known content below the data folder, its plain file gone.
    fs::path Container(const std::wstring& relative, const std::string& content) const {
        const fs::path plain = m_folder.MakeFile(relative, content);
        const fs::path container = plain.wstring() + L".zyr";
        EXPECT_TRUE(SealFile(plain, container, kPassPhrase));
        fs::remove(plain);
        return container;
    }

    ProgramFolder m_folder;
};

std::wstring WithPath(std::wstring command, const fs::path& file) {
    const std::size_t placeholder = command.find(L"%1");
    if (placeholder != std::wstring::npos) {
        command.replace(placeholder, 2, file.wstring());
    }
    return command;
}

TEST_F(Association, OpenCommandRunOnAContainerDecryptsItThroughTheDialog) {
    Associate();
    const std::optional<std::wstring> command = OpenCommandOfContainers();
    ASSERT_EQ(command, ExpectedCommand());
    const struct {
        const char* name;
        const wchar_t* plain;
    } cases[] = {
        {"plain name", L"archive.txt"},
        // The file's path stands unquoted in the command; blanks must not split it.
        {"blanks in the folder and the name", L"My Files\\tax return 2026.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = std::string("restored ") + c.name + std::string(5000, '#');
        const fs::path container = Container(c.plain, content);

        ExpectCleanRun(RunCommandLine(WithPath(*command, container), container.parent_path(),
                                      EnterPassPhrase(kPassPhrase)),
                       kDecryptionDialog);

        EXPECT_EQ(ReadAll(m_folder.Data() / c.plain), content);
        EXPECT_TRUE(fs::exists(container));
    }
}

TEST_F(Association, ShellOpeningAContainerStartsTheProgramWithIt) {
    Associate();
    const std::string content = "opened by the shell" + std::string(3000, '%');
    const fs::path container = Container(L"Shell opened\\ledger.ods", content);

    // The platform's own road of a double-click: the open verb looked up for the file's type.
    const std::wstring file = container.wstring();
    ChildProcesses::Instance().ForgetEnded();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(::ShellExecuteExW(&execute)) << ::GetLastError();
    if (execute.hProcess != nullptr) {
        ::CloseHandle(execute.hProcess);
    }
    const DWORD program = ChildProcesses::Instance().WaitForStart();
    ASSERT_NE(0u, program) << "the shell started no program";
    const ProgramOutcome outcome = DriveProcess(program, EnterPassPhrase(kPassPhrase));

    ExpectCleanRun(outcome, kDecryptionDialog);
    EXPECT_EQ(ReadAll(m_folder.Data() / L"Shell opened\\ledger.ods"), content);
}

TEST_F(Association, StartWithTheOptionOnWritesTheCommandThatOpensContainers) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\nRegister=1\r\n");
    {
        RunningProgram program(m_folder.Program(), L"");
        const HWND dropZone = program.WaitForWindow(L"ZYR.frmMain");
        ASSERT_NE(dropZone, nullptr) << "the drop zone did not appear";
        ::PostMessageW(dropZone, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(program.WaitForEnd(exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    // Written by the program itself at its start, and still there after it ended.
    const std::optional<std::wstring> command = OpenCommandOfContainers();
    ASSERT_EQ(command, ExpectedCommand());

    const std::string content = "written by the program's own association" + std::string(700, '+');
    const fs::path container = Container(L"own\\letter.txt", content);
    ExpectCleanRun(RunCommandLine(WithPath(*command, container), container.parent_path(),
                                  EnterPassPhrase(kPassPhrase)),
                   kDecryptionDialog);
    EXPECT_EQ(ReadAll(m_folder.Data() / L"own\\letter.txt"), content);
}

} // namespace
