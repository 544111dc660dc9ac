// Message boxes through the platform's MessageBoxW, or through the handler a test installed.
#include "base/MessageBox.h"

#include <string>
#include <string_view>
#include <utility>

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

// While it lives, a message box that this thread opens is made a topmost window as it comes up:
// not every system honours MB_TOPMOST for a box with an owner.
class BoxKeptOnTop {
  public:
    BoxKeptOnTop() : m_hook(::SetWindowsHookExW(WH_CBT, &Watch, nullptr, ::GetCurrentThreadId())) {}
    ~BoxKeptOnTop() {
        if (m_hook != nullptr) {
            ::UnhookWindowsHookEx(m_hook);
        }
    }
    BoxKeptOnTop(const BoxKeptOnTop&) = delete;
    BoxKeptOnTop& operator=(const BoxKeptOnTop&) = delete;

  private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE) {
            const auto window = reinterpret_cast<HWND>(wParam);
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            if (std::wstring_view(name) == L"#32770") {
                ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook;
};

// Owned by the window the user works in, which takes no input while the box is up and gets the
// focus back where it was once the box has closed, and above every window, the drop zone
// included, which stays above all others. Without an owner the box is task-modal.
int ShowBox(std::wstring_view text, std::wstring_view title, UINT flags, HWND named) {
    const std::wstring textZ(text);
    const std::wstring titleZ(title);
    const HWND owner = BoxOwner(named);
    flags |= MB_SETFOREGROUND | MB_TOPMOST | (owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL);
    const BoxKeptOnTop onTop;
    return ::MessageBoxW(owner, textZ.c_str(), titleZ.c_str(), flags);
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
