// zyr.dll loaded from a given path, with its four exports found by name.
#pragma once

#include <string>

#include <windows.h>

class ShellExtension {
  public:
    explicit ShellExtension(const std::wstring& path);
    ShellExtension(const ShellExtension&) = delete;
    ShellExtension& operator=(const ShellExtension&) = delete;
    ~ShellExtension();

    HMODULE Module() const { return m_module; }

    HRESULT CanUnloadNow() const { return m_canUnloadNow(); }
    HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** object) const {
        return m_getClassObject(classId, iid, object);
    }
    HRESULT RegisterServer() const { return m_registerServer(); }
    HRESULT UnregisterServer() const { return m_unregisterServer(); }

  private:
    using NoArgument = HRESULT(STDAPICALLTYPE*)();
    using ClassObjectGetter = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

    HMODULE m_module = nullptr;
    NoArgument m_canUnloadNow = nullptr;
    ClassObjectGetter m_getClassObject = nullptr;
    NoArgument m_registerServer = nullptr;
    NoArgument m_unregisterServer = nullptr;
};

// The handler's class identifier, written out here as the shell's registry holds it.
inline constexpr GUID kHandlerClassId = {
    0x120B94B5, 0x2E6F, 0x5F13, {0x94, 0xD0, 0x41, 0x4B, 0xCB, 0x64, 0xFA, 0xFF}};
