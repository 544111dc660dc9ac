// The windows that tell their own facts to a screen reader, found through a table of the window's
// thread, and their answer to WM_GETOBJECT.
#include "base/AccessibleWindow.h"

#include "base/AccessibleObject.h"

#include <wrl/client.h>

#include <cwctype>
#include <unordered_map>

namespace {

using Table = std::unordered_map<HWND, const AccessibleWindow*>;

// The table is found by the thread, not through a message: a message would carry a pointer that
// any other program on the desktop could send or post too. Never destroyed: windows still alive
// when the program's statics are torn down get their last messages after that.
Table& Registered() {
    thread_local Table* table = new Table;
    return *table;
}

void Forget(HWND window, const AccessibleWindow* object) {
    const auto found = Registered().find(window);
    if (found != Registered().end() && found->second == object) {
        Registered().erase(found);
    }
}

// Posted, so the action runs outside the reader's call; 0 when Windows has no message left.
UINT DefaultActionMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"ZYR.AccessibleDefaultAction");
    return message;
}

std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // The object's number comes as 32 bits, whatever the width of lParam.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
        return std::nullopt;
    }
    Microsoft::WRL::ComPtr<IAccessible> standard;
    if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(standard.GetAddressOf())))) {
        return std::nullopt;
    }
    const AccessibleSource source{[](HWND asked) -> std::optional<AccessibleFacts> {
                                      const AccessibleWindow* found = FindAccessibleWindow(asked);
                                      return found != nullptr ? std::optional(found->Facts())
                                                              : std::nullopt;
                                  },
                                  [](HWND asked) {
                                      const AccessibleWindow* found = FindAccessibleWindow(asked);
                                      if (found != nullptr) {
                                          found->QueueDefaultAction();
                                      }
                                      return found != nullptr;
                                  }};
    const Microsoft::WRL::ComPtr<IAccessible> object =
        NewAccessibleObject(window, source, standard);
    const LRESULT answer = ::LresultFromObject(IID_IAccessible, wParam, object.Get());
    // Without COM on this thread there is no handing it over: the platform's own object is
    // better than none.
    if (FAILED(static_cast<HRESULT>(answer))) {
        return std::nullopt;
    }
    return answer;
}

} // namespace

AccessibleWindow::~AccessibleWindow() {
    Forget(m_window, this);
}

void AccessibleWindow::Attach(HWND window, FactsSource facts, Action action) {
    m_facts = std::move(facts);
    m_action = std::move(action);
    m_subclass.Attach(window, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Handle(message, wParam, lParam);
    });
    m_window = window;
    Registered()[window] = this;
}

std::optional<LRESULT> AccessibleWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        return AnswerGetObject(m_window, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        Forget(m_window, this);
        m_window = nullptr;
        return std::nullopt;
    }
    if (message != 0 && message == DefaultActionMessage()) {
        if (m_action) {
            m_action();
        }
        return 0;
    }
    return std::nullopt;
}

AccessibleFacts AccessibleWindow::Facts() const {
    AccessibleFacts facts = m_facts ? m_facts() : AccessibleFacts{};
    if (!::IsWindowVisible(m_window)) {
        facts.state |= STATE_SYSTEM_INVISIBLE;
    }
    if (!::IsWindowEnabled(m_window)) {
        facts.state |= STATE_SYSTEM_UNAVAILABLE;
    }
    const bool focused = ::GetFocus() == m_window;
    if (focused) {
        facts.state |= STATE_SYSTEM_FOCUSED;
    }
    const bool tabStop = (::GetWindowLongW(m_window, GWL_STYLE) & WS_TABSTOP) != 0;
    if ((facts.state & STATE_SYSTEM_UNAVAILABLE) == 0 && (tabStop || focused)) {
        facts.state |= STATE_SYSTEM_FOCUSABLE;
    }
    return facts;
}

void AccessibleWindow::QueueDefaultAction() const {
    ::PostMessageW(m_window, DefaultActionMessage(), 0, 0);
}

const AccessibleWindow* FindAccessibleWindow(HWND window) {
    const auto found = Registered().find(window);
    return found != Registered().end() ? found->second : nullptr;
}

std::wstring LabelName(std::wstring_view text) {
    const auto trimmed = [&text] {
        while (!text.empty() && std::iswspace(text.back()) != 0) {
            text.remove_suffix(1);
        }
    };
    trimmed();
    if (!text.empty() && text.back() == L':') {
        text.remove_suffix(1);
        trimmed();
    }
    return std::wstring(text);
}

std::wstring NameFromText(HWND label) {
    const int length = ::GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(label, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return LabelName(text);
}
