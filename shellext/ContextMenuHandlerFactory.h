// The class object the shell asks for the context-menu handler.
#pragma once

#include "shellext/Module.h"

#include <atomic>

#include <unknwn.h>
#include <windows.h>

class ContextMenuHandlerFactory final : public IClassFactory {
  public:
    ContextMenuHandlerFactory() = default;
    ContextMenuHandlerFactory(const ContextMenuHandlerFactory&) = delete;
    ContextMenuHandlerFactory& operator=(const ContextMenuHandlerFactory&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

  private:
    ~ContextMenuHandlerFactory() = default;

    // First, so it is released last.
    const ModuleReference m_moduleReference;
    // Interlocked: a class object may be shared by the shell's window threads.
    std::atomic<ULONG> m_refs{0};
};
