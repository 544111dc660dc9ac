// The screen reader's object for a window's client: the window's own facts, the standard object's
// answers for the rest.
#include "base/AccessibleObject.h"

#include <string>
#include <utility>

namespace {

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// MSAA's way of saying "none": S_FALSE and no string.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(long number, VARIANT* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    ::VariantInit(out);
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

class AccessibleObject final : public IAccessible, public IOleWindow {
  public:
    AccessibleObject(HWND window, AccessibleSource source,
                     Microsoft::WRL::ComPtr<IAccessible> standard)
        : m_window(window), m_source(source), m_standard(std::move(standard)) {}
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
        } else if (iid == IID_IOleWindow) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        return static_cast<ULONG>(::InterlockedIncrement(&m_references));
    }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = ::InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IOleWindow: how WindowFromAccessibleObject finds the window without walking the parents.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = m_window;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        return m_standard->GetTypeInfoCount(count);
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override {
        return m_standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        return m_standard->Invoke(id, iid, locale, flags, parameters, result, exception,
                                  badArgument);
    }

    // IAccessible: the window's own facts.
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) {
            return m_standard->get_accName(child, name);
        }
        return WithFacts(
            [name](const AccessibleFacts& facts) { return ReturnText(facts.name, name); });
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) {
            return m_standard->get_accRole(child, role);
        }
        return WithFacts(
            [role](const AccessibleFacts& facts) { return ReturnNumber(facts.role, role); });
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child)) {
            return m_standard->get_accState(child, state);
        }
        return WithFacts(
            [state](const AccessibleFacts& facts) { return ReturnNumber(facts.state, state); });
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
        if (!IsSelf(child)) {
            return m_standard->get_accValue(child, value);
        }
        return WithFacts(
            [value](const AccessibleFacts& facts) { return ReturnText(facts.value, value); });
    }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child)) {
            return m_standard->get_accDefaultAction(child, action);
        }
        return WithFacts([action](const AccessibleFacts& facts) {
            return ReturnText(facts.defaultAction, action);
        });
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child)) {
            return m_standard->accDoDefaultAction(child);
        }
        return WithFacts([this](const AccessibleFacts& facts) -> HRESULT {
            if (facts.defaultAction.empty()) {
                return DISP_E_MEMBERNOTFOUND;
            }
            return m_source.queueDefaultAction(m_window) ? S_OK : RPC_E_DISCONNECTED;
        });
    }

    // IAccessible: the standard object's answers.
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        return m_standard->get_accParent(parent);
    }
    STDMETHODIMP get_accChildCount(long* count) override {
        return m_standard->get_accChildCount(count);
    }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override {
        return m_standard->get_accChild(child, object);
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
        return m_standard->get_accDescription(child, description);
    }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override {
        return m_standard->get_accHelp(child, help);
    }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override { return m_standard->get_accFocus(focus); }
    STDMETHODIMP get_accSelection(VARIANT* selection) override {
        return m_standard->get_accSelection(selection);
    }
    STDMETHODIMP accSelect(long flags, VARIANT child) override {
        return m_standard->accSelect(flags, child);
    }
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override {
        return m_standard->accLocation(left, top, width, height, child);
    }
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_standard->accNavigate(direction, start, end);
    }
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override {
        return m_standard->accHitTest(left, top, child);
    }
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override {
        return m_standard->put_accName(child, name);
    }
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
        return m_standard->put_accValue(child, value);
    }

  private:
    ~AccessibleObject() = default;

    // The window is asked anew each time; no exception may cross into the reader's call.
    template <class Answer> HRESULT WithFacts(const Answer& answer) const {
        try {
            const std::optional<AccessibleFacts> facts = m_source.facts(m_window);
            if (!facts) {
                return RPC_E_DISCONNECTED;
            }
            return answer(*facts);
        } catch (...) {
            return E_FAIL;
        }
    }

    LONG m_references = 1;
    HWND m_window;
    AccessibleSource m_source;
    Microsoft::WRL::ComPtr<IAccessible> m_standard;
};

} // namespace

Microsoft::WRL::ComPtr<IAccessible>
NewAccessibleObject(HWND window, AccessibleSource source,
                    Microsoft::WRL::ComPtr<IAccessible> standard) {
    Microsoft::WRL::ComPtr<IAccessible> object;
    // The object starts with the one reference that `object` takes over.
    object.Attach(new AccessibleObject(window, source, std::move(standard)));
    return object;
}
