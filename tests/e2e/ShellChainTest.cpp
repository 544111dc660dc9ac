// The file manager's road into the program: zyr.dll from the program folder serves a selection, its
// entry is chosen, and the ZYR.exe it starts is driven through the key dialog to the files.
#include "ChainChecks.h"
#include "ChildProcesses.h"
#include "DropDataObject.h"
#include "Engine.h"
#include "ProgramFolder.h"
#include "ShellExtension.h"
#include "ZyrProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;
namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Herbst4#Nebel";
constexpr UINT kFirstCommand = 300;

std::string NameOf(const fs::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

// A few cipher blocks' worth of text, different for every file name.
std::string ContentOf(const fs::path& file) {
    std::string content = "content of " + NameOf(file) + ":";
    for (int i = 0; i < 40; ++i) {
        content += static_cast<char>('a' + (i * 7) % 26);
    }
    return content;
}

class ShellChain : public ::testing::Test {
  protected:
    ShellChain() : m_folder(CurrentTestFolderName(L"ShellChain")) {}

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\n");
        m_library = std::make_unique<ShellExtension>(m_folder.AddLibrary().wstring());
    }

    void TearDown() override {
        m_library.reset();
        ::CoUninitialize();
    }

    // The handler as the library's class object makes it.
    ComPtr<IShellExtInit> HandlerFromLibrary() const {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK,
                  m_library->GetClassObject(kHandlerClassId, IID_IClassFactory,
                                            reinterpret_cast<void**>(factory.GetAddressOf())));
        ComPtr<IShellExtInit> init;
        if (factory) {
            EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IShellExtInit,
                                                    reinterpret_cast<void**>(init.GetAddressOf())));
        }
        return init;
    }

    // Plays the shell for this selection from the new handler up to the chosen entry; the id of
    // the program the library started, 0 (with the failure noted) when it started none.
    static DWORD ChooseEntry(ComPtr<IShellExtInit> init, const std::vector<fs::path>& selection) {
        if (!init) {
            ADD_FAILURE() << "no handler";
            return 0;
        }
        std::vector<std::wstring> paths;
        for (const fs::path& item : selection) {
            paths.push_back(item.wstring());
        }
        DropDataObject data(paths);
        ChildProcesses::Instance().ForgetEnded();
        {
            // Every reference to the handler ends with this block, before the data object does.
            const ComPtr<IShellExtInit> handler = std::move(init);
            EXPECT_EQ(S_OK, handler->Initialize(nullptr, &data, nullptr));
            ComPtr<IContextMenu> menu;
            EXPECT_EQ(S_OK, handler.As(&menu));
            if (!menu) {
                return 0;
            }
            const HMENU popup = ::CreatePopupMenu();
            EXPECT_NE(nullptr, popup);
            EXPECT_EQ(
                MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1),
                menu->QueryContextMenu(popup, 0, kFirstCommand, kFirstCommand + 100, CMF_NORMAL));
            wchar_t text[64] = {};
            ::GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
            EXPECT_EQ(1, ::GetMenuItemCount(popup));
            EXPECT_EQ(std::wstring(L"&Murvello"), text);
            EXPECT_EQ(kFirstCommand, ::GetMenuItemID(popup, 0));
            ::DestroyMenu(popup);

            // The user picks the entry: the shell passes its offset from the first command.
            CMINVOKECOMMANDINFO info{};
            info.cbSize = sizeof(info);
            info.lpVerb = MAKEINTRESOURCEA(0);
            info.nShow = SW_SHOWNORMAL;
            EXPECT_EQ(S_OK, menu->InvokeCommand(&info));
        }
        EXPECT_EQ(0u, data.References());
        const DWORD started = ChildProcesses::Instance().WaitForStart();
        EXPECT_NE(0u, started) << "zyr.dll started no program";
        return started;
    }

    std::optional<std::string> Open(const fs::path& container) const {
        return OpenContainer(container, kPassPhrase);
    }

    ProgramFolder m_folder;
    std::unique_ptr<ShellExtension> m_library;
};

TEST_F(ShellChain, ChosenEntryEncryptsTheSelectionThroughTheKeyDialog) {
    const struct {
        const char* name;
        std::vector<std::wstring> files;    // made below the case's folder
        std::vector<std::wstring> selected; // files and folders below it, in the shell's order
    } cases[] = {
        {"one file", {L"report.txt"}, {L"report.txt"}},
        {"a file and a folder",
         {L"letter.txt", L"Notes and drafts\\a.txt", L"Notes and drafts\\deep\\b.bin"},
         {L"letter.txt", L"Notes and drafts"}},
        {"name outside the ANSI code page",
         {L"Geheim-\u0416\u65E5\u00E9.txt"},
         {L"Geheim-\u0416\u65E5\u00E9.txt"}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = m_folder.Data() / std::to_wstring(++index);
        std::vector<fs::path> files;
        for (const std::wstring& file : c.files) {
            files.push_back(
                m_folder.MakeFile(root.filename().wstring() + L"\\" + file, ContentOf(file)));
        }
        std::vector<fs::path> selection;
        for (const std::wstring& item : c.selected) {
            selection.push_back(root / item);
        }

        const DWORD program = ChooseEntry(HandlerFromLibrary(), selection);
        ASSERT_NE(0u, program);
        ExpectCleanRun(DriveProcess(program, EnterPassPhrase(kPassPhrase)), L"ZYR.frmKey");

        for (const fs::path& file : files) {
            SCOPED_TRACE(NameOf(file));
            EXPECT_EQ(Open(file.wstring() + L".zyr"), ContentOf(file));
            EXPECT_EQ(ReadAll(file), ContentOf(file)) << "the original stays with Delete 0";
        }
    }
}

TEST_F(ShellChain, ChosenEntryOnAContainerDecryptsItThroughTheDecryptionDialog) {
    const fs::path plain = m_folder.MakeFile(L"minutes.txt", ContentOf(L"minutes.txt"));
    const fs::path container = m_folder.Data() / L"minutes.txt.zyr";
    ASSERT_TRUE(SealFile(plain, container, kPassPhrase));
    fs::remove(plain);

    const DWORD program = ChooseEntry(HandlerFromLibrary(), {container});
    ASSERT_NE(0u, program);
    ExpectCleanRun(DriveProcess(program, EnterPassPhrase(kPassPhrase)), L"ZYR.frmKeyDirect");

    EXPECT_EQ(ReadAll(plain), ContentOf(L"minutes.txt"));
    EXPECT_TRUE(fs::exists(container));
}

TEST_F(ShellChain, LibraryRegisteredByTheProgramIsFoundThroughTheRegistryAndStartsIt) {
    m_folder.WriteSettings("Sprache=English\r\nDelete=0\r\nContextMenue=1\r\n");
    ASSERT_EQ(S_OK, m_library->UnregisterServer())
        << "no registration of an earlier run may be left";
    {
        // At its start the program registers the library beside it, as the option says.
        RunningProgram program(m_folder.Program(), L"");
        const HWND dropZone = program.WaitForWindow(L"ZYR.frmMain");
        ASSERT_NE(dropZone, nullptr) << "the drop zone did not appear";
        ::PostMessageW(dropZone, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(program.WaitForEnd(exitCode));
    }
    const std::optional<std::wstring> forFiles =
        ClassRootValue(L"*\\shellex\\ContextMenuHandlers\\ZYR");
    const std::optional<std::wstring> forFolders =
        ClassRootValue(L"Directory\\shellex\\ContextMenuHandlers\\ZYR");
    ASSERT_TRUE(forFiles.has_value()) << "the program did not register the library";
    EXPECT_EQ(forFolders, forFiles);
    EXPECT_EQ(ClassRootValue(L"CLSID\\" + *forFiles + L"\\InprocServer32"),
              (m_folder.AppFolder() / L"zyr.dll").wstring());

    // The shell's road: the class named there, created through COM from the registered library.
    CLSID handlerClass{};
    ASSERT_EQ(NOERROR, ::CLSIDFromString(forFiles->c_str(), &handlerClass));
    ComPtr<IShellExtInit> handler;
    EXPECT_EQ(S_OK,
              ::CoCreateInstance(handlerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                 reinterpret_cast<void**>(handler.GetAddressOf())));
    const fs::path file = m_folder.MakeFile(L"registered\\plan.txt", ContentOf(L"plan.txt"));
    const DWORD program = ChooseEntry(std::move(handler), {file});
    EXPECT_EQ(S_OK, m_library->UnregisterServer()); // leaves the prefix as it was
    ASSERT_NE(0u, program);
    ExpectCleanRun(DriveProcess(program, EnterPassPhrase(kPassPhrase)), L"ZYR.frmKey");
    EXPECT_EQ(Open(file.wstring() + L".zyr"), ContentOf(file));
}

} // namespace
