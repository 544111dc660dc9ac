#include "CopiedFiles.h"

#include "FileList.h"
#include "base/WinHandles.h"

#include <shlobj.h>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + " failed: " + std::to_string(::GetLastError()));
}

// Held open by a window: opened without one, emptying leaves the clipboard without an owner and
// the platform refuses the data.
class OpenClipboardOf {
  public:
    explicit OpenClipboardOf(HWND owner) {
        if (!::OpenClipboard(owner)) {
            Fail("OpenClipboard");
        }
    }
    ~OpenClipboardOf() { ::CloseClipboard(); }
    OpenClipboardOf(const OpenClipboardOf&) = delete;
    OpenClipboardOf& operator=(const OpenClipboardOf&) = delete;
};

// Handed to the clipboard, which owns it from then on.
void Put(UINT format, UniqueHglobal data) {
    if (!data) {
        Fail("GlobalAlloc");
    }
    if (::SetClipboardData(format, data.get()) == nullptr) {
        Fail("SetClipboardData");
    }
    data.release();
}

UniqueHglobal CopyEffect() {
    UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD)));
    if (memory) {
        *static_cast<DWORD*>(::GlobalLock(memory.get())) = DROPEFFECT_COPY;
        ::GlobalUnlock(memory.get());
    }
    return memory;
}

} // namespace

void CopyFilesToClipboard(const std::vector<std::filesystem::path>& files) {
    std::vector<std::wstring> paths;
    for (const std::filesystem::path& file : files) {
        paths.push_back(file.wstring());
    }
    // The owner goes once the data is placed; the data stays, as after the file manager's window
    // has closed. The test thread pumps no messages, so a window of its own left as the owner
    // would hold up whoever empties the clipboard next.
    const UniqueHwnd owner(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, nullptr, nullptr));
    if (!owner) {
        Fail("CreateWindowExW");
    }
    const OpenClipboardOf clipboard(owner.get());
    if (!::EmptyClipboard()) {
        Fail("EmptyClipboard");
    }
    Put(CF_HDROP, UniqueHglobal(MakeFileList(paths)));
    Put(::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT), CopyEffect());
}
