// A data object such as the shell passes to a context-menu handler: it serves the selection as a
// drop handle of wide paths, and counts its references so leaks and early releases show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <objidl.h>
#include <windows.h>

class DropDataObject final : public IDataObject {
  public:
    // With refuse set, every request for data fails, as for a selection that cannot be read.
    explicit DropDataObject(std::vector<std::wstring> paths, bool refuse = false);
    DropDataObject(const DropDataObject&) = delete;
    DropDataObject& operator=(const DropDataObject&) = delete;
    ~DropDataObject();

    // References held by others: the handler's own, and one per storage medium not yet released.
    ULONG References() const { return m_refs; }

    // Called on every Release with the references left, so a test can look at the library at the
    // moment it lets go of the object.
    void WatchReleases(std::function<void(ULONG)> watcher) {
        m_releaseWatcher = std::move(watcher);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                         DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

  private:
    std::vector<std::wstring> m_paths;
    bool m_refuse;
    // The object lives on the test's stack; the count starts at zero and must end there.
    ULONG m_refs = 0;
    std::vector<HGLOBAL> m_handedOut;
    std::function<void(ULONG)> m_releaseWatcher;
};
