/*
 * Drives the program by keystrokes and waits for the effect of each move before the next one,
 * since keys typed too early would land in another window. Start has to come first, because the
 * other moves use the process it holds. Choose builds on OpenMenu, which builds on
 * ActivateDropZone and Foreground. A move that fails records where the keys went and returns null
 * or false, so the test itself decides whether to stop.
 */
#include "KeyboardRoad.h"

#include "TypedKeys.h"
#include "WindowWaits.h"

#include "core/common/KernelHandles.h"

KeyboardRoad::KeyboardRoad() : m_folder(CurrentTestFolderName(L"Keys")) {}

RunningProgram& KeyboardRoad::Start(const std::wstring& argumentText) {
    // The new program starts before the one held until now is destroyed, so a second call has both
    // running for a moment.
    m_program = std::make_unique<RunningProgram>(m_folder.Program(), argumentText);
    return *m_program;
}

HWND KeyboardRoad::Foreground(const wchar_t* className) {
    const HWND window = WaitForForeground(m_program->ProcessId(), className);
    if (window == nullptr) {
        // Tells a window that is shown without the keys from one that is not shown, which are
        // different faults to look for.
        const HWND shown = ShownWindow(m_program->ProcessId(), className);
        ADD_FAILURE() << testing::PrintToString(std::wstring(className))
                      << (shown ? " is shown but does not have the keys" : " is not shown") << "; "
                      << KeysGoTo();
    }
    return window;
}

std::wstring KeyboardRoad::Setting(const wchar_t* key) const {
    // The default "<missing>" keeps an absent key apart from one with an empty value. The full
    // path matters, as Windows looks for a bare ini name in its own folder.
    wchar_t value[256] = {};
    const DWORD length = ::GetPrivateProfileStringW(L"Einstellungen", key, L"<missing>", value, 256,
                                                    (m_folder.AppFolder() / L"ZYR.ini").c_str());
    return std::wstring(value, length);
}

HWND KeyboardRoad::ActivateDropZone() {
    const HWND zone = m_program->WaitForWindow(kDropZoneClass);
    if (zone == nullptr) {
        ADD_FAILURE() << "the drop zone did not appear";
        return nullptr;
    }
    if (::GetForegroundWindow() != zone) {
        ::SetForegroundWindow(zone);
    }
    return Foreground(kDropZoneClass);
}

bool KeyboardRoad::OpenMenu(const KeyChord& chord) {
    const HWND zone = ActivateDropZone();
    if (zone == nullptr) {
        return false;
    }
    if (chord.modifier != 0) {
        Press(chord.key, {chord.modifier});
    } else {
        Press(chord.key);
    }
    // The menu takes the keys once its window is shown and the drop zone's thread is in its loop.
    const bool shown = WaitUntilSteady([&] {
        GUITHREADINFO info{};
        // GetGUIThreadInfo fails unless the size is set beforehand.
        info.cbSize = sizeof(info);
        // A shown menu window alone is not enough: the zone's thread must be in menu mode and the
        // zone still in front, or the next keys are lost.
        return ShownWindow(m_program->ProcessId(), kMenuClass) != nullptr &&
               ::GetGUIThreadInfo(::GetWindowThreadProcessId(zone, nullptr), &info) &&
               (info.flags & GUI_INMENUMODE) != 0 && ::GetForegroundWindow() == zone;
    });
    if (!shown) {
        ADD_FAILURE() << chord.name << " on the drop zone opened no menu; " << KeysGoTo();
    }
    return shown;
}

bool KeyboardRoad::Choose(MenuEntry entry) {
    if (!OpenMenu({VK_F10, VK_SHIFT, "Shift+F10"})) {
        return false;
    }
    // Home highlights the first entry whether or not the menu opened with one highlighted.
    Press(VK_HOME);
    // The enum value is the number of steps down from the first entry: Settings needs none, About
    // four. The order of MenuEntry must therefore match the menu.
    for (int down = 0; down < static_cast<int>(entry); ++down) {
        Press(VK_DOWN);
    }
    Press(VK_RETURN);
    // Waits only for the menu to go; what the entry opens is for the caller to wait for.
    const bool closed =
        WaitUntil([&] { return ShownWindow(m_program->ProcessId(), kMenuClass) == nullptr; });
    if (!closed) {
        ADD_FAILURE() << "Enter left the drop zone's menu open; " << KeysGoTo();
    }
    return closed;
}

void KeyboardRoad::EncryptWith(HWND dialog, const std::wstring& passPhrase, WORD toRepetition) {
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(WaitForFocus(dialog, kTxtKey0Id)) << "the key field has no focus; " << KeysGoTo();
    TypeText(passPhrase);
    Press(toRepetition);
    ASSERT_TRUE(WaitForFocus(dialog, kTxtKey1Id))
        << "the key did not move the focus to the repetition field; " << KeysGoTo();
    TypeText(passPhrase);
    Press(VK_RETURN);
}

void KeyboardRoad::ExpectEnd() {
    // The handle is null when the process is already gone, and the wait is skipped. Waiting here
    // first lets a hanging program's windows be listed while they still exist.
    const UniqueKernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, m_program->ProcessId()));
    if (process && ::WaitForSingleObject(process.get(), kKeyEffectMs) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the program did not end by itself; its windows: "
                      << ShownWindows(m_program->ProcessId()) << "; " << KeysGoTo();
    }
    DWORD exitCode = 1;
    ASSERT_TRUE(m_program->WaitForEnd(exitCode));
    EXPECT_EQ(exitCode, 0u);
}
