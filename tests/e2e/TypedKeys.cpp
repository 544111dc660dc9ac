#include "TypedKeys.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The keys of the separate block and the right-hand modifiers send the extended flag, as the
// keyboard does; a window that tells the arrows from the number pad's sees them as arrows.
bool IsExtended(WORD key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

INPUT KeyEvent(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT UnicodeEvent(wchar_t character, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
    return input;
}

void Send(std::vector<INPUT>& events) {
    const UINT sent = ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    if (sent != events.size()) {
        throw std::runtime_error("SendInput took " + std::to_string(sent) + " of " +
                                 std::to_string(events.size()) + " key events");
    }
}

void AddChord(std::vector<INPUT>& events, WORD key, std::initializer_list<WORD> held) {
    for (const WORD modifier : held) {
        events.push_back(KeyEvent(modifier, true));
    }
    events.push_back(KeyEvent(key, true));
    events.push_back(KeyEvent(key, false));
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) {
        events.push_back(KeyEvent(*modifier, false));
    }
}

} // namespace

void TypeText(std::wstring_view text) {
    std::vector<INPUT> events;
    for (const wchar_t character : text) {
        const SHORT scan = ::VkKeyScanW(character);
        const auto key = static_cast<WORD>(LOBYTE(scan));
        const auto shifts = HIBYTE(scan);
        // Shift alone or nothing: a key of the layout. Ctrl or Alt as well (AltGr): a packet,
        // since those chords are the windows' commands rather than characters.
        if (scan != -1 && (shifts & ~1) == 0) {
            if (shifts & 1) {
                AddChord(events, key, {VK_SHIFT});
            } else {
                AddChord(events, key, {});
            }
        } else {
            events.push_back(UnicodeEvent(character, true));
            events.push_back(UnicodeEvent(character, false));
        }
    }
    Send(events);
}

void Press(WORD key, std::initializer_list<WORD> held) {
    std::vector<INPUT> events;
    AddChord(events, key, held);
    Send(events);
}
