// A data object serving a drop handle of wide paths, with a visible reference count.
#include "DropDataObject.h"

#include "FileList.h"

DropDataObject::DropDataObject(std::vector<std::wstring> paths, bool refuse)
    : m_paths(std::move(paths)), m_refuse(refuse) {}

DropDataObject::~DropDataObject() {
    for (const HGLOBAL memory : m_handedOut) {
        ::GlobalFree(memory);
    }
}

STDMETHODIMP DropDataObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) DropDataObject::AddRef() {
    return ++m_refs;
}

STDMETHODIMP_(ULONG) DropDataObject::Release() {
    const ULONG refs = --m_refs;
    if (m_releaseWatcher) {
        m_releaseWatcher(refs);
    }
    return refs;
}

STDMETHODIMP DropDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (m_refuse) {
        return DV_E_FORMATETC;
    }
    if (format->cfFormat != CF_HDROP || (format->tymed & TYMED_HGLOBAL) == 0) {
        return DV_E_FORMATETC;
    }
    const HGLOBAL memory = MakeFileList(m_paths);
    if (memory == nullptr) {
        return E_OUTOFMEMORY;
    }
    m_handedOut.push_back(memory);

    // The medium names this object as the one to release it, so an unreleased medium shows
    // in the reference count; the memory itself is freed when the object dies.
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP DropDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return E_NOTIMPL;
}

STDMETHODIMP DropDataObject::QueryGetData(FORMATETC* format) {
    return !m_refuse && format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP DropDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) {
    canonical->ptd = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP DropDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP DropDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
    *formats = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP DropDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP DropDataObject::DUnadvise(DWORD) {
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP DropDataObject::EnumDAdvise(IEnumSTATDATA** advises) {
    *advises = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}
