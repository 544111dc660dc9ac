// A stand-in for the context-menu library whose exports return at once with results other than
// S_OK: registering is refused as without the right to write to the class root, unregistering
// reports that there was nothing to remove.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    return E_ACCESSDENIED;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return S_FALSE;
}
