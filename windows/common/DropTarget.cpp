// The OLE drop target of the drop zone and the reading of the platform's file lists.
#include "windows/common/DropTarget.h"

#include <new>
#include <utility>

namespace {

FORMATETC FileListFormat() {
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool HoldsFileList(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data != nullptr && data->QueryGetData(&format) == S_OK;
}

class DropTarget final : public IDropTarget {
  public:
    DropTarget(DropHandler handler, DropGate open)
        : m_handler(std::move(handler)), m_open(std::move(open)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        m_accepting = HoldsFileList(data);
        return Offer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        return Offer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        m_accepting = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        m_accepting = HoldsFileList(data);
        const bool open = Open();
        const HRESULT offered = Offer(effect);
        m_accepting = false;
        if (!open) {
            return offered;
        }
        // The handler may show windows and messages; the paths are copied out of the data first.
        const std::vector<std::wstring> paths = DroppedPaths(data);
        if (m_handler) {
            m_handler(paths);
        }
        return offered;
    }

  private:
    ~DropTarget() = default;

    bool Open() const { return !m_open || m_open(); }

    HRESULT Offer(DWORD* effect) const {
        if (effect == nullptr) {
            return E_INVALIDARG;
        }
        *effect = m_accepting && Open() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

    DropHandler m_handler;
    DropGate m_open;
    ULONG m_references = 1;
    bool m_accepting = false;
};

} // namespace

std::vector<std::wstring> DroppedPaths(HDROP list) {
    std::vector<std::wstring> paths;
    const UINT count = ::DragQueryFileW(list, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const UINT length = ::DragQueryFileW(list, index, nullptr, 0);
        std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
        const UINT copied = ::DragQueryFileW(list, index, path.data(), length + 1);
        path.resize(copied);
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

std::vector<std::wstring> DroppedPaths(IDataObject* data) {
    if (!HoldsFileList(data)) {
        return {};
    }
    FORMATETC format = FileListFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK) {
        return {};
    }
    std::vector<std::wstring> paths;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        // An HDROP is the global memory block itself; DragQueryFileW locks it.
        paths = DroppedPaths(static_cast<HDROP>(medium.hGlobal));
    }
    ::ReleaseStgMedium(&medium);
    return paths;
}

void ArrivedDrop::Keep(HWND window, UINT message, const std::vector<std::wstring>& paths) {
    if (m_waiting) {
        return;
    }
    m_paths = paths;
    m_waiting = ::PostMessageW(window, message, 0, 0) != FALSE;
}

std::vector<std::wstring> ArrivedDrop::Take() {
    m_waiting = false;
    return std::exchange(m_paths, {});
}

IDropTarget* NewDropTarget(DropHandler handler, DropGate open) {
    return new (std::nothrow) DropTarget(std::move(handler), std::move(open));
}

std::vector<std::wstring> ClipboardPaths() {
    std::vector<std::wstring> paths;
    if (!::OpenClipboard(nullptr)) {
        return paths;
    }
    if (const HANDLE list = ::GetClipboardData(CF_HDROP)) {
        paths = DroppedPaths(static_cast<HDROP>(list));
    }
    ::CloseClipboard();
    return paths;
}

bool IsPasteKey(WPARAM key) {
    return key == 'V' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
           (::GetKeyState(VK_MENU) & 0x8000) == 0 && (::GetKeyState(VK_SHIFT) & 0x8000) == 0;
}
