// The library's entry point and the two exports through which COM reaches the handler.
#include "shellext/ClassId.h"
#include "shellext/ContextMenuHandlerFactory.h"
#include "shellext/Module.h"

#include <new>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // Nothing else happens here: the loader lock is held.
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleHandle(instance);
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() {
    return ModuleInUse() ? S_FALSE : S_OK;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!::IsEqualCLSID(classId, kClassId)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = new (std::nothrow) ContextMenuHandlerFactory();
    if (factory == nullptr) {
        return E_OUTOFMEMORY;
    }
    factory->AddRef();
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
}
