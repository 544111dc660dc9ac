// A stand-in for the context-menu library: registering returns at once, unregistering outlasts a
// short wait. Each export notes in the process environment that it ran, and on which thread.
#include <windows.h>

#include <string>

namespace {

void Record(const wchar_t* name) {
    ::SetEnvironmentVariableW(name, std::to_wstring(::GetCurrentThreadId()).c_str());
}

} // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    Record(L"ZYR_STUB_REGISTERED");
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    ::Sleep(1500);
    Record(L"ZYR_STUB_UNREGISTERED");
    return S_OK;
}
