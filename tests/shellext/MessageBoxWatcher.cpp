// Plays the user for the library's message boxes.
#include "MessageBoxWatcher.h"

#include <chrono>

namespace {

constexpr wchar_t kCaption[] = L"Murvello Context Menu Extension";
constexpr int kTextControl = 0xFFFF; // the message text's control in a message box

struct Controls {
    bool hasIcon = false;
    int buttons = 0;
};

BOOL CALLBACK InspectControl(HWND control, LPARAM context) {
    auto* controls = reinterpret_cast<Controls*>(context);
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    const auto style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
    if (!::IsWindowVisible(control)) {
        return TRUE;
    }
    if (::lstrcmpiW(className, L"Button") == 0) {
        ++controls->buttons;
    } else if (::lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
               ::SendMessageW(control, STM_GETICON, 0, 0) != 0) {
        controls->hasIcon = true;
    }
    return TRUE;
}

SeenMessage Inspect(HWND box) {
    SeenMessage seen;
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, kTextControl, text, 1024);
    seen.text = text;
    seen.owner = ::GetWindow(box, GW_OWNER);
    Controls controls;
    ::EnumChildWindows(box, InspectControl, reinterpret_cast<LPARAM>(&controls));
    seen.hasIcon = controls.hasIcon;
    seen.buttons = controls.buttons;
    return seen;
}

} // namespace

MessageBoxWatcher::MessageBoxWatcher() : m_thread([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    m_stop = true;
    m_thread.join();
}

std::vector<SeenMessage> MessageBoxWatcher::Seen() {
    const std::lock_guard lock(m_mutex);
    return m_seen;
}

void MessageBoxWatcher::Watch() {
    while (!m_stop) {
        const HWND box = ::FindWindowW(L"#32770", kCaption);
        if (box == nullptr || !::IsWindowVisible(box)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        SeenMessage seen = Inspect(box);
        {
            const std::lock_guard lock(m_mutex);
            m_seen.push_back(std::move(seen));
        }
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Wait for this box to go, so it is noted once.
        while (::IsWindow(box) && !m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}
