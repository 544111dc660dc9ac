// The shell's context-menu handler: selection, menu entry and the start of the program.
#include "shellext/ContextMenuHandler.h"

#include "app/LastError.h"
#include "shellext/CommandLine.h"
#include "shellext/Messages.h"
#include "shellext/Module.h"
#include "shellext/Resources.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <shellapi.h>
#include <shlwapi.h>

namespace {

constexpr wchar_t kMenuText[] = L"&Murvello";
constexpr wchar_t kProgramName[] = L"ZYR.exe";
// One line for the shell's status bar; the shell's ANSI request takes at most 35 characters.
constexpr char kHelpText[] = "Encrypt or decrypt with Murvello";
static_assert(sizeof(kHelpText) - 1 <= 35);
constexpr UINT kHelpTextBuffer = 35;

// The selected paths in the shell's order. Paths holding a double quote are left out: they could
// not stay inside their quotes on the command line. May throw std::bad_alloc.
std::vector<std::wstring> SelectedPaths(HDROP drop, UINT count) {
    std::vector<std::wstring> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) {
            continue;
        }
        std::wstring path(length, L'\0');
        const UINT copied = ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(copied);
        if (CanQuote(path)) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

// Memory from the shell allocator, given back when the scope ends.
class ShellMemory {
  public:
    ShellMemory(IMalloc* allocator, std::size_t bytes)
        : m_allocator(allocator), m_memory(allocator->Alloc(bytes)) {}
    ShellMemory(const ShellMemory&) = delete;
    ShellMemory& operator=(const ShellMemory&) = delete;
    ~ShellMemory() {
        if (m_memory != nullptr) {
            m_allocator->Free(m_memory);
        }
    }
    void* get() const { return m_memory; }

  private:
    IMalloc* m_allocator;
    void* m_memory;
};

} // namespace

ContextMenuHandler::ContextMenuHandler() {
    m_menuBitmap.reset(::LoadBitmapW(ModuleHandle(), MAKEINTRESOURCEW(IDB_MENU_EMBLEM)));
    if (FAILED(::SHGetMalloc(&m_allocator))) {
        m_allocator.Reset();
    }
}

ContextMenuHandler::~ContextMenuHandler() {
    ReleaseSelection();
}

STDMETHODIMP ContextMenuHandler::QueryInterface(REFIID iid, void** object) {
    // The first entry also answers IID_IUnknown, so the object's identity is its IShellExtInit.
    static const QITAB kInterfaces[] = {
        QITABENTMULTI2(ContextMenuHandler, IID_IShellExtInit, IShellExtInit),
        QITABENTMULTI2(ContextMenuHandler, IID_IContextMenu, IContextMenu),
        {nullptr, 0},
    };
    return ::QISearch(this, kInterfaces, iid, object);
}

STDMETHODIMP_(ULONG) ContextMenuHandler::AddRef() {
    return ++m_refs;
}

STDMETHODIMP_(ULONG) ContextMenuHandler::Release() {
    const ULONG refs = --m_refs;
    if (refs == 0) {
        delete this;
    }
    return refs;
}

STDMETHODIMP ContextMenuHandler::Initialize(PCIDLIST_ABSOLUTE, IDataObject* dataObject, HKEY) {
    m_dataObject = dataObject;
    return S_OK;
}

void ContextMenuHandler::ReleaseSelection() {
    if (m_holdsSelection) {
        ::ReleaseStgMedium(&m_selection);
        m_selection = STGMEDIUM{};
        m_holdsSelection = false;
    }
    m_itemCount = 0;
}

void ContextMenuHandler::ReadSelection() {
    ReleaseSelection();
    if (!m_dataObject) {
        return;
    }
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(m_dataObject->GetData(&format, &medium))) {
        return;
    }
    // Only a global-memory handle is a drop handle; anything else is given back unread.
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ::ReleaseStgMedium(&medium);
        return;
    }
    m_selection = medium;
    m_holdsSelection = true;
    m_itemCount = ::DragQueryFileW(static_cast<HDROP>(m_selection.hGlobal), 0xFFFFFFFF, nullptr, 0);
}

STDMETHODIMP ContextMenuHandler::QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT,
                                                  UINT) {
    ReadSelection();
    if (!::InsertMenuW(menu, index, MF_BYPOSITION | MF_STRING, firstCommand, kMenuText)) {
        return ResultFromLastError();
    }
    if (m_menuBitmap) {
        ::SetMenuItemBitmaps(menu, index, MF_BYPOSITION, m_menuBitmap.get(), m_menuBitmap.get());
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, 1);
}

STDMETHODIMP ContextMenuHandler::InvokeCommand(CMINVOKECOMMANDINFO* info) {
    if (info == nullptr) {
        return E_INVALIDARG;
    }
    // A verb given as text has a pointer in its high word; only our one command offset is ours.
    const auto verb = reinterpret_cast<UINT_PTR>(info->lpVerb);
    if (HIWORD(verb) != 0 || LOWORD(verb) != 0) {
        return E_INVALIDARG;
    }
    return StartProgram(info->hwnd);
}

HRESULT ContextMenuHandler::StartProgram(HWND owner) {
    std::wstring program;
    std::vector<std::wstring> items;
    try {
        program = LibraryFolder();
        if (!program.empty()) {
            program += kProgramName;
        }
        if (m_holdsSelection) {
            items = SelectedPaths(static_cast<HDROP>(m_selection.hGlobal), m_itemCount);
        }
    } catch (const std::bad_alloc&) {
        ShowLibraryMessage(nullptr, kInsufficientMemory, MB_OK | MB_ICONERROR);
        return E_FAIL;
    }

    std::size_t characters = QuotedLength(program.size(), false) + 1;
    for (const std::wstring& item : items) {
        characters += QuotedLength(item.size(), true);
    }
    if (!m_allocator || characters > SIZE_MAX / sizeof(wchar_t)) {
        ShowLibraryMessage(nullptr, kInsufficientMemory, MB_OK | MB_ICONERROR);
        return E_FAIL;
    }
    const ShellMemory memory(m_allocator.Get(), characters * sizeof(wchar_t));
    if (memory.get() == nullptr) {
        ShowLibraryMessage(nullptr, kInsufficientMemory, MB_OK | MB_ICONERROR);
        return E_FAIL;
    }
    const std::span line(static_cast<wchar_t*>(memory.get()), characters);
    line[0] = L'\0';
    std::size_t length = 0;
    bool complete = !program.empty() && AppendQuoted(line, length, program, false);
    for (const std::wstring& item : items) {
        complete = complete && AppendQuoted(line, length, item, true);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_RESTORE;
    PROCESS_INFORMATION process{};
    // The program's own path as the application to run, so no search of other folders happens.
    if (!complete || !::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                       nullptr, nullptr, &startup, &process)) {
        ShowLibraryMessage(owner, kStartFailed, MB_OK);
        return S_OK;
    }
    // Closed at once: the program runs on its own and nothing of it is kept or waited for.
    const UniqueKernelHandle processHandle(process.hProcess);
    const UniqueKernelHandle threadHandle(process.hThread);
    return S_OK;
}

STDMETHODIMP ContextMenuHandler::GetCommandString(UINT_PTR, UINT kind, UINT*, CHAR* buffer,
                                                  UINT bufferSize) {
    if (kind == GCS_HELPTEXTA && buffer != nullptr && bufferSize > kHelpTextBuffer) {
        std::memcpy(buffer, kHelpText, sizeof(kHelpText));
    }
    return S_OK;
}
