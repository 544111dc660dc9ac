// The key boxes: which characters reach the box, Enter, Ctrl+V, masking and wiping.
#include "windows/keys/KeyField.h"

#include "base/Navigation.h"
#include "core/common/Error.h"
#include "core/crypto/SecureWipe.h"
#include "windows/common/DialogParts.h"

namespace {

constexpr int kTypedLimit = 32;
constexpr wchar_t kMask = L'*';

bool OnlyControlHeld() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_MENU) & 0x8000) == 0 &&
           (::GetKeyState(VK_SHIFT) & 0x8000) == 0;
}

// While it lives, the notifications a control sends its parent stop here: the parent's handlers
// take every change of the text for the user's own. Should muting fail, the wipe goes ahead all the
// same; the key matters more than a message.
class ParentNotificationsMuted {
  public:
    explicit ParentNotificationsMuted(HWND control) {
        const HWND parent = ::GetParent(control);
        if (parent == nullptr) {
            return;
        }
        try {
            m_subclass.Attach(parent, [control](UINT message, WPARAM, LPARAM lParam) {
                return message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == control
                           ? std::optional<LRESULT>(0)
                           : std::nullopt;
            });
        } catch (const Error&) {
            // The wipe goes on unmuted.
        }
    }

  private:
    WindowSubclass m_subclass;
};

} // namespace

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) {
        return text;
    }
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

KeyField::~KeyField() {
    if (m_hwnd != nullptr) {
        UnbindChild(m_hwnd);
    }
}

void KeyField::Create(HWND parent, int id, Place place, HFONT font, bool passControlQ) {
    m_passControlQ = passControlQ;
    m_hwnd = CreateChild(parent, L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD,
                         WS_EX_CLIENTEDGE, id, place);
    SetFont(m_hwnd, font);
    ::SendMessageW(m_hwnd, EM_SETLIMITTEXT, kTypedLimit, 0);
    SetMasked(true);
    m_subclass.Attach(m_hwnd, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return FieldMessage(message, wParam, lParam);
    });
    BindChild(m_hwnd, *this);
}

std::wstring KeyField::Text() const {
    const int length = ::GetWindowTextLengthW(m_hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void KeyField::Wipe() {
    if (m_hwnd == nullptr) {
        return;
    }
    // A wipe is no edit: the owner must not see the blanks or the emptying as the user's typing.
    const ParentNotificationsMuted muted(m_hwnd);
    // The box keeps its characters in a buffer of its own: overwrite them with as many blanks
    // first.
    std::wstring blanks(static_cast<std::size_t>(::GetWindowTextLengthW(m_hwnd)), L' ');
    if (!blanks.empty()) {
        ::SetWindowTextW(m_hwnd, blanks.c_str());
    }
    ::SetWindowTextW(m_hwnd, L"");
}

void KeyField::SetMasked(bool masked) {
    ::SendMessageW(m_hwnd, EM_SETPASSWORDCHAR, masked ? kMask : 0, 0);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

bool KeyField::Masked() const {
    return ::SendMessageW(m_hwnd, EM_GETPASSWORDCHAR, 0, 0) != 0;
}

void KeyField::PasteWholeText() {
    std::wstring text = ClipboardText();
    ::SetWindowTextW(m_hwnd, text.c_str());
    SecureWipe(text.data(), text.size() * sizeof(wchar_t));
    ::SendMessageW(m_hwnd, EM_SETSEL, static_cast<WPARAM>(text.size()),
                   static_cast<LPARAM>(text.size()));
}

std::optional<LRESULT> KeyField::FieldMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Enter belongs to the field (onEnter), not to the window's default button.
        if (IsKeyDown(lParam, VK_RETURN)) {
            return ::DefWindowProcW(m_hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS |
                   DLGC_HASSETSEL | DLGC_WANTCHARS;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == 'V' && OnlyControlHeld()) {
            PasteWholeText();
            return 0;
        }
        break;
    case WM_CHAR: {
        const auto code = static_cast<unsigned>(wParam);
        if (code == VK_RETURN) {
            if (onEnter) {
                onEnter();
            }
            return 0;
        }
        const bool passes = code >= 32 || code == 8 || (code == 17 && m_passControlQ);
        if (!passes) {
            return 0;
        }
        break;
    }
    case WM_NCDESTROY:
        UnbindChild(m_hwnd);
        m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<LRESULT> KeyField::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && onChange) {
        onChange();
        return 0;
    }
    return std::nullopt;
}
