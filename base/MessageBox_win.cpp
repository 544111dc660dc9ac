// Message boxes through the platform's MessageBoxW, or through the handler a test installed.
#include "base/MessageBox.h"

#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace {

MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

QuestionHandler& Questions() {
    static QuestionHandler handler;
    return handler;
}

UINT IconFlag(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Exclamation:
        break;
    }
    return MB_ICONEXCLAMATION;
}

// The window the user is working in: the active window of this thread, else the one the caller
// named.
HWND BoxOwner(HWND named) {
    const HWND active = ::GetActiveWindow();
    if (active != nullptr && ::IsWindowVisible(active)) {
        return active;
    }
    return named;
}

// While it lives, the other windows of the thread take no input, as with a task-modal box; the box
// itself disables its owner.
class OtherWindowsDisabled {
  public:
    explicit OtherWindowsDisabled(HWND owner) : m_owner(owner) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Disable, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (const HWND window : m_disabled) {
            if (::IsWindow(window)) {
                ::EnableWindow(window, TRUE);
            }
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self) {
        auto& disabled = *reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != disabled.m_owner && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
            ::EnableWindow(window, FALSE);
            disabled.m_disabled.push_back(window);
        }
        return TRUE;
    }

    HWND m_owner;
    std::vector<HWND> m_disabled;
};

// Owned by the window the user works in, which gets the focus back where it was once the box has
// closed, and above every window, the drop zone included, which stays above all others. Without
// an owner the box is task-modal.
int ShowBox(std::wstring_view text, std::wstring_view title, UINT flags, HWND named) {
    const std::wstring textZ(text);
    const std::wstring titleZ(title);
    const HWND owner = BoxOwner(named);
    flags |= MB_SETFOREGROUND | MB_TOPMOST;
    if (owner == nullptr) {
        return ::MessageBoxW(nullptr, textZ.c_str(), titleZ.c_str(), flags | MB_TASKMODAL);
    }
    const OtherWindowsDisabled others(owner);
    return ::MessageBoxW(owner, textZ.c_str(), titleZ.c_str(), flags | MB_APPLMODAL);
}

} // namespace

void SetQuestionHandler(QuestionHandler handler) {
    Questions() = std::move(handler);
}

bool AskYesNo(std::wstring_view text, std::wstring_view title, MessageIcon icon, HWND owner) {
    if (Questions()) {
        return Questions()(text, title, icon);
    }
    return ShowBox(text, title, MB_YESNO | IconFlag(icon), owner) == IDYES;
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

void ShowMessage(std::wstring_view text, std::wstring_view title, MessageIcon icon, HWND owner) {
    if (Handler()) {
        Handler()(text, title, icon);
        return;
    }
    ShowBox(text, title, MB_OK | IconFlag(icon), owner);
}
