// The shell's context-menu handler: reads the selection, adds the "&Murvello" entry and starts
// the program beside the library with the selected paths.
#pragma once

#include "base/WinHandles.h"
#include "shellext/Module.h"

#include <atomic>

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

class ContextMenuHandler final : public IContextMenu, public IShellExtInit {
  public:
    ContextMenuHandler();
    ContextMenuHandler(const ContextMenuHandler&) = delete;
    ContextMenuHandler& operator=(const ContextMenuHandler&) = delete;

    // IUnknown, shared by both interfaces: one object, one reference count.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* dataObject,
                            HKEY programKey) override;

    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand,
                                  UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    STDMETHODIMP GetCommandString(UINT_PTR command, UINT kind, UINT* reserved, CHAR* buffer,
                                  UINT bufferSize) override;

  private:
    ~ContextMenuHandler();

    void ReadSelection();
    void ReleaseSelection();
    HRESULT StartProgram(HWND owner);

    // First, so it is released last, after everything the handler holds.
    const ModuleReference m_moduleReference;
    // Interlocked: the shell may pass the handler's interfaces between its threads.
    std::atomic<ULONG> m_refs{0};
    UINT m_itemCount = 0;
    STGMEDIUM m_selection{};
    bool m_holdsSelection = false;
    Microsoft::WRL::ComPtr<IDataObject> m_dataObject;
    UniqueHbitmap m_menuBitmap;
    Microsoft::WRL::ComPtr<IMalloc> m_allocator;
};
