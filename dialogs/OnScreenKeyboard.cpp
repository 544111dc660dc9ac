// The on-screen keyboard: one remembered process id for both key dialogs.
#include "dialogs/OnScreenKeyboard.h"

#include "app/AppState.h"
#include "app/modAllgemein.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

namespace {

// Starts and ends the on-screen keyboard, tells whether it can be offered and draws its button
// picture. On the systems KeyboardProcessIsOurs names, the keyboard is created directly and its
// process id kept here for EndOnScreenKeyboard to terminate. Elsewhere the shell opens it, no id
// is kept and ending does nothing; 0 means no process.
DWORD g_keyboardProcessId = 0;

} // namespace

bool KeyboardProcessIsOurs(std::wstring_view osName) {
    return osName == L"Windows XP" || osName == L"Windows XP Home Edition" ||
           osName == L"Windows 2000" || osName == L"Windows 2003";
}

void StartOnScreenKeyboard(bool byName) {
    const std::wstring& path = State().keyboardPath;
    if (KeyboardProcessIsOurs(State().osName)) {
        // CreateProcessW may write into its command line, so it gets a modifiable string; the
        // quotes keep a path with blanks in one piece.
        std::wstring commandLine = byName ? std::wstring(L"osk.exe") : L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (::CreateProcessW(byName ? nullptr : path.c_str(), commandLine.data(), nullptr, nullptr,
                             FALSE, 0, nullptr, nullptr, &startup, &process)) {
            g_keyboardProcessId = process.dwProcessId;
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
        return;
    }
    ::ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void EndOnScreenKeyboard() {
    if (g_keyboardProcessId == 0 || !KeyboardProcessIsOurs(State().osName)) {
        return;
    }
    UniqueKernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, g_keyboardProcessId));
    if (process) {
        ::TerminateProcess(process.get(), 1);
    }
    g_keyboardProcessId = 0;
}

bool OnScreenKeyboardAvailable() {
    return State().osName != L"Windows Vista 64" && FileExists(State().keyboardPath);
}

UniqueHbitmap KeyboardPicture(int width, int height, COLORREF face) {
    UniqueHbitmap picture;
    UniqueMemoryDc memory;
    {
        // The bitmap is made from the screen DC because one made from a fresh memory DC would be
        // monochrome.
        const WindowDc screen(nullptr);
        picture.reset(::CreateCompatibleBitmap(screen.Get(), width, height));
        memory.reset(::CreateCompatibleDC(screen.Get()));
    }
    if (!picture || !memory) {
        return picture;
    }
    const HDC dc = memory.get();
    // The previous bitmap is put back before returning, since a bitmap still selected into a DC
    // cannot be selected into another.
    const HGDIOBJ previous = ::SelectObject(dc, picture.get());
    const RECT all{0, 0, width, height};
    UniqueHbrush background(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    ::FillRect(dc, &all, background.get());
    UniqueHbrush keys(::CreateSolidBrush(face));
    // Three rows of keys and a space bar.
    const int key = std::max(2, width / 6);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            // FillRect leaves out the right and bottom edges, which makes the gaps: at width 24 a
            // key is 4, so column 1 fills pixels 5 to 7 and pixel 8 stays background.
            const RECT cap{1 + column * key, 2 + row * key, column * key + key,
                           row * key + key + 1};
            ::FillRect(dc, &cap, keys.get());
        }
    }
    const RECT space{1 + key, 2 + 3 * key, 4 * key, 3 * key + key};
    ::FillRect(dc, &space, keys.get());
    ::SelectObject(dc, previous);
    return picture;
}
