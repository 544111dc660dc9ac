// Registration of the handler for every file and folder, and its removal, under
// HKEY_CLASSES_ROOT; reached through DllRegisterServer and DllUnregisterServer.
#include "app/WinHandles.h"
#include "shellext/ClassId.h"
#include "shellext/Messages.h"
#include "shellext/Module.h"

#include <new>
#include <string>

#include <objbase.h>

namespace {

constexpr wchar_t kProgramName[] = L"ZYR.exe";
constexpr std::size_t kClassIdTextSize = 39; // braces, 32 digits, 4 dashes and the zero

struct Entry {
    std::wstring key;
    const wchar_t* valueName; // null for the key's default value
    std::wstring data;
};

std::wstring ClassIdText() {
    wchar_t text[kClassIdTextSize] = {};
    if (::StringFromGUID2(kClassId, text, static_cast<int>(kClassIdTextSize)) == 0) {
        return {};
    }
    return text;
}

std::wstring ClassKey(const std::wstring& classId) {
    return L"CLSID\\" + classId;
}

std::wstring HandlerKey(const wchar_t* owner) {
    return std::wstring(owner) + L"\\shellex\\ContextMenuHandlers\\" + kHandlerName;
}

bool ProgramBesideLibrary(const std::wstring& folder) {
    if (folder.empty()) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW((folder + kProgramName).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WriteEntry(const Entry& entry) {
    UniqueHkey key;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, entry.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const auto bytes = static_cast<DWORD>((entry.data.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), entry.valueName, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(entry.data.c_str()),
                            bytes) == ERROR_SUCCESS;
}

// S_OK or E_FAIL and nothing else, whichever step failed, the platform's own code included: the
// export's callers are promised exactly these two results.
HRESULT Register() {
    if (!ProgramBesideLibrary(LibraryFolder())) {
        ShowLibraryMessage(nullptr, kProgramMissing, MB_OK | MB_ICONERROR);
        return E_FAIL;
    }
    const std::wstring classId = ClassIdText();
    const std::wstring library = LibraryPath();
    if (classId.empty() || library.empty()) {
        return E_FAIL;
    }
    const std::wstring classKey = ClassKey(classId);
    const std::wstring serverKey = classKey + L"\\InprocServer32";
    // In this order; the first failure stops the registration and leaves earlier entries.
    const Entry entries[] = {
        {classKey, nullptr, kHandlerName},
        {serverKey, nullptr, library},
        {serverKey, L"ThreadingModel", L"Apartment"},
        {HandlerKey(L"Directory"), nullptr, classId},
        {HandlerKey(L"*"), nullptr, classId},
    };
    for (const Entry& entry : entries) {
        if (!WriteEntry(entry)) {
            return E_FAIL;
        }
    }
    return S_OK;
}

void Unregister() {
    const std::wstring classId = ClassIdText();
    if (classId.empty()) {
        return;
    }
    const std::wstring classKey = ClassKey(classId);
    // The class key goes last, once its only subkey is gone; a missing key is no error.
    const std::wstring keys[] = {
        HandlerKey(L"*"),
        HandlerKey(L"Directory"),
        classKey + L"\\InprocServer32",
        classKey,
    };
    for (const std::wstring& key : keys) {
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    }
}

} // namespace

STDAPI DllRegisterServer() {
    try {
        return Register();
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
}

STDAPI DllUnregisterServer() {
    try {
        Unregister();
    } catch (const std::bad_alloc&) {
        // Removal stays best effort, as for keys that are already gone.
    }
    return S_OK;
}
