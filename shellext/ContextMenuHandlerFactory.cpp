// The class object the shell asks for the context-menu handler.
#include "shellext/ContextMenuHandlerFactory.h"

#include "shellext/ContextMenuHandler.h"
#include "shellext/Module.h"

#include <new>

#include <shlwapi.h>

STDMETHODIMP ContextMenuHandlerFactory::QueryInterface(REFIID iid, void** object) {
    static const QITAB kInterfaces[] = {
        QITABENTMULTI2(ContextMenuHandlerFactory, IID_IClassFactory, IClassFactory),
        {nullptr, 0},
    };
    return ::QISearch(this, kInterfaces, iid, object);
}

STDMETHODIMP_(ULONG) ContextMenuHandlerFactory::AddRef() {
    return ++m_refs;
}

STDMETHODIMP_(ULONG) ContextMenuHandlerFactory::Release() {
    const ULONG refs = --m_refs;
    if (refs == 0) {
        delete this;
    }
    return refs;
}

STDMETHODIMP ContextMenuHandlerFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    auto* handler = new (std::nothrow) ContextMenuHandler();
    if (handler == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The temporary reference destroys the handler again when the interface is not offered.
    handler->AddRef();
    const HRESULT result = handler->QueryInterface(iid, object);
    handler->Release();
    return result;
}

STDMETHODIMP ContextMenuHandlerFactory::LockServer(BOOL lock) {
    // The shell locks to keep the library loaded between uses of its class objects.
    if (lock) {
        LockModule();
    } else {
        UnlockModule();
    }
    return S_OK;
}
