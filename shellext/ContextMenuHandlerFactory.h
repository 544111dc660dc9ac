// The class object the shell asks for the context-menu handler.
#pragma once

#include <unknwn.h>
#include <windows.h>

class ContextMenuHandlerFactory final : public IClassFactory {
  public:
    ContextMenuHandlerFactory();
    ContextMenuHandlerFactory(const ContextMenuHandlerFactory&) = delete;
    ContextMenuHandlerFactory& operator=(const ContextMenuHandlerFactory&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

  private:
    ~ContextMenuHandlerFactory();

    ULONG m_refs = 0;
};
