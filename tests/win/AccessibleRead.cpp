// Reading a window's client through the platform, as a screen reader does.
#include "AccessibleRead.h"

#include <gtest/gtest.h>

namespace {

// Asks an IAccessible object for its own name, role, state, value and default action and gathers
// the answers in one ReaderView. ReadClient fetches the object of a window's client and passes it
// to Read, which puts its questions through ReadText and ReadNumber; both name the object itself,
// not a child, with the VARIANT built here. Failures are recorded as non-fatal test failures, so a
// read goes on to the next question. The calling thread needs COM started first, which ComStarted
// does.
VARIANT Self() {
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::wstring Taken(BSTR text) {
    // A BSTR carries its own length, so embedded null characters survive; null gives the empty
    // text. The copy must come before the string is freed.
    std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
    ::SysFreeString(text);
    return taken;
}

std::wstring ReadText(HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*),
                      IAccessible* object, const char* what) {
    BSTR text = nullptr;
    const HRESULT result = (object->*question)(Self(), &text);
    EXPECT_TRUE(result == S_OK || result == S_FALSE) << what << ": " << std::hex << result;
    return Taken(text);
}

long ReadNumber(HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, VARIANT*),
                IAccessible* object, const char* what) {
    VARIANT number;
    ::VariantInit(&number);
    const HRESULT result = (object->*question)(Self(), &number);
    EXPECT_EQ(result, S_OK) << what;
    EXPECT_EQ(number.vt, VT_I4) << what;
    // With a type other than VT_I4 the union holds something else, so the result is 0.
    const long read = number.vt == VT_I4 ? number.lVal : 0;
    ::VariantClear(&number);
    return read;
}

} // namespace

// SUCCEEDED also accepts S_FALSE, COM already started in this thread, because that call too must
// be balanced by CoUninitialize.
ComStarted::ComStarted() : m_started(SUCCEEDED(::CoInitialize(nullptr))) {}

ComStarted::~ComStarted() {
    if (m_started) {
        ::CoUninitialize();
    }
}

Microsoft::WRL::ComPtr<IAccessible> ClientObject(HWND window) {
    Microsoft::WRL::ComPtr<IAccessible> object;
    const HRESULT result =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                     reinterpret_cast<void**>(object.GetAddressOf()));
    EXPECT_EQ(result, S_OK) << "no object for the client of " << window;
    return object;
}

ReaderView Read(IAccessible* object) {
    ReaderView view;
    if (object == nullptr) {
        ADD_FAILURE() << "no object to read";
        return view;
    }
    view.name = ReadText(&IAccessible::get_accName, object, "name");
    view.role = ReadNumber(&IAccessible::get_accRole, object, "role");
    view.state = ReadNumber(&IAccessible::get_accState, object, "state");
    view.value = ReadText(&IAccessible::get_accValue, object, "value");
    view.defaultAction = ReadText(&IAccessible::get_accDefaultAction, object, "default action");
    return view;
}

ReaderView ReadClient(HWND window) {
    return Read(ClientObject(window).Get());
}

std::wstring RoleText(long role) {
    wchar_t text[128] = {};
    ::GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return text;
}

void PumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}
