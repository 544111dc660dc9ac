// Not a test: shows the drop zone with English texts and opens its context menu with the second
// entry highlighted, then waits, so the screen can be photographed from outside
// (tests/win/menus_screens.sh). Ends by itself after the given number of seconds.
#include "base/FormRegistry.h"
#include "core/i18n/modSprache.h"
#include "core/state/AppState.h"
#include "windows/dropzone/frmMain.h"

#include <windows.h>

#include <cwchar>
#include <filesystem>

namespace {

int g_keysLeft = 2;

void PressKey(WORD key) {
    INPUT input[2]{};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// Runs inside the menu's own loop: moves the highlight down, one entry per tick.
void CALLBACK MoveHighlight(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_keysLeft-- > 0) {
        PressKey(VK_DOWN);
    } else {
        ::KillTimer(nullptr, timer);
    }
}

void CALLBACK EndProgram(HWND, UINT, UINT_PTR, DWORD) {
    ::ExitProcess(0);
}

std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH]{};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const unsigned seconds =
        argc > 1 ? static_cast<unsigned>(std::wcstoul(argv[1], nullptr, 10)) : 20;
    if (LoadLanguage(State().texts, ProgramFolder() / L"English.lng") != 0) {
        return 1;
    }
    frmMain& main = Forms().Get<frmMain>();
    main.SetTexts();
    main.Move(3000, 2000);
    main.Show();
    const HWND picture = main.DropZonePicture().Hwnd();
    RECT place{};
    ::GetWindowRect(picture, &place);
    ::SetCursorPos(place.left + 20, place.top + 20);
    ::SetTimer(nullptr, 0, 400, &MoveHighlight);
    ::SetTimer(nullptr, 0, seconds * 1000, &EndProgram);
    ::PostMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
