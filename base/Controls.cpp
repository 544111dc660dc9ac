// Creation and the few messages the program sends to standard controls.
#include "base/Controls.h"

#include "base/Twips.h"
#include "base/WindowClass.h"
#include "core/common/Error.h"
#include "core/common/LastError.h"

namespace {

// Wraps windows that the parent form owns. A derived Create supplies class and styles, and
// Control::Create makes the window, subclasses it to learn of its end, then binds it so that
// notifications reach the wrapper. After that, text and items travel as messages to the stored
// handle, which becomes null at WM_NCDESTROY. Lists read their entries through one shared helper
// that asks for the length first and the text second.
std::wstring ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = ::SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) {
        return {};
    }
    // One more than the length, for the terminator the control writes: "abc" gives length 3, a
    // buffer of 4, and is cut back to 3 below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(control, textMessage, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
}

} // namespace

void Control::Create(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                     Place place) {
    m_id = id;
    m_hwnd = ::CreateWindowExW(
        exStyle, className, L"", style | WS_CHILD, TwipsToPixelsX(place.left),
        TwipsToPixelsY(place.top), TwipsToPixelsX(place.width), TwipsToPixelsY(place.height),
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr);
    if (m_hwnd == nullptr) {
        ThrowLastError("Control.Create");
    }
    // Clearing the handle here keeps the destructor from unbinding a window that has already gone.
    // The empty answer lets the message travel on.
    m_subclass.Attach(m_hwnd, [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCDESTROY) {
            UnbindChild(m_hwnd);
            m_hwnd = nullptr;
        }
        return std::nullopt;
    });
    BindChild(m_hwnd, *this);
}

Control::~Control() {
    // Still set when the wrapper goes before its window: the binding must not outlive the object
    // it points to. The window itself is left to its parent.
    if (m_hwnd != nullptr) {
        UnbindChild(m_hwnd);
    }
}

std::optional<LRESULT> Control::OnNotification(UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

void Control::SetText(std::wstring_view text) {
    // A view need not end in a null character, which the platform call requires; hence the copy.
    const std::wstring value(text);
    ::SetWindowTextW(m_hwnd, value.c_str());
}

std::wstring Control::Text() const {
    const int length = ::GetWindowTextLengthW(m_hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void Control::SetVisible(bool visible) {
    ::ShowWindow(m_hwnd, visible ? SW_SHOW : SW_HIDE);
}

DrawingPaused::DrawingPaused(const Control& control) : m_window(control.Hwnd()) {
    ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
}

// Drawing must be on again before the repaint is asked for. RDW_FRAME includes the border and
// scroll bar.
DrawingPaused::~DrawingPaused() {
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

void ListBox::Create(HWND parent, int id, Place place, bool visible) {
    // Without LBS_SORT, entries keep the order in which they were added, so an index matches the
    // insertion order.
    Control::Create(parent, L"LISTBOX", (visible ? WS_VISIBLE : 0) | WS_VSCROLL | LBS_NOTIFY,
                    WS_EX_CLIENTEDGE, id, place);
}

void ListBox::AddItem(std::wstring_view text) {
    const std::wstring item(text);
    ::SendMessageW(Hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void ListBox::Clear() {
    ::SendMessageW(Hwnd(), LB_RESETCONTENT, 0, 0);
}

int ListBox::Count() const {
    const LRESULT count = ::SendMessageW(Hwnd(), LB_GETCOUNT, 0, 0);
    // LB_ERR is negative and counts as an empty list.
    return count < 0 ? 0 : static_cast<int>(count);
}

std::wstring ListBox::Item(int index) const {
    return ItemText(Hwnd(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

void ComboBox::Create(HWND parent, int id, Place place) {
    Control::Create(parent, L"COMBOBOX", WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id, place);
}

void ComboBox::AddItem(std::wstring_view text) {
    const std::wstring item(text);
    ::SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::Clear() {
    ::SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
}

int ComboBox::Count() const {
    const LRESULT count = ::SendMessageW(Hwnd(), CB_GETCOUNT, 0, 0);
    return count < 0 ? 0 : static_cast<int>(count);
}

std::wstring ComboBox::Item(int index) const {
    return ItemText(Hwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

std::optional<LRESULT> ComboBox::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    // Without a handler the message stays unanswered and reaches the form's OnCommand.
    // CBN_SELCHANGE comes from the user's choice, not from a selection set by message.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && onClick) {
        onClick();
        return 0;
    }
    return std::nullopt;
}
