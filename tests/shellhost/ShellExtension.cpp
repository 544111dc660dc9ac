// zyr.dll loaded from a given path, with its four exports found by name.
#include "ShellExtension.h"

#include <stdexcept>

namespace {

template <class Function> Function Export(HMODULE module, const char* name) {
    const FARPROC address = ::GetProcAddress(module, name);
    if (address == nullptr) {
        throw std::runtime_error(std::string("zyr.dll does not export ") + name);
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

} // namespace

ShellExtension::ShellExtension(const std::wstring& path) : m_module(::LoadLibraryW(path.c_str())) {
    if (m_module == nullptr) {
        throw std::runtime_error("cannot load zyr.dll");
    }
    try {
        m_canUnloadNow = Export<NoArgument>(m_module, "DllCanUnloadNow");
        m_getClassObject = Export<ClassObjectGetter>(m_module, "DllGetClassObject");
        m_registerServer = Export<NoArgument>(m_module, "DllRegisterServer");
        m_unregisterServer = Export<NoArgument>(m_module, "DllUnregisterServer");
    } catch (...) {
        ::FreeLibrary(m_module);
        throw;
    }
}

ShellExtension::~ShellExtension() {
    ::FreeLibrary(m_module);
}
