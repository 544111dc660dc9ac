// The notification-icon record lives from the add to the remove, so the remove names the same icon
// and the shell's restart can bring it back.
#include "parts/services/modTray.h"

#include <shellapi.h>

#include <cwchar>

namespace {

// The first form of the record (message, icon and tip) is understood by every system we run on.
NOTIFYICONDATAW g_record{};
// Set from the add to the remove, whether or not the shell took the icon (it may not run yet).
bool g_wanted = false;

} // namespace

bool SetTrayIcon(bool show, HWND window, HICON icon) {
    if (!show) {
        g_wanted = false;
        return ::Shell_NotifyIconW(NIM_DELETE, &g_record) != FALSE;
    }
    g_record = NOTIFYICONDATAW{};
    g_record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    g_record.hWnd = window;
    g_record.uID = kTrayIconId;
    g_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_record.uCallbackMessage = kTrayCallbackMessage;
    g_record.hIcon = icon;
    std::wcsncpy(g_record.szTip, L"Murvello", sizeof(g_record.szTip) / sizeof(wchar_t) - 1);
    g_wanted = true;
    return ::Shell_NotifyIconW(NIM_ADD, &g_record) != FALSE;
}

UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

bool RestoreTrayIcon() {
    return g_wanted && ::Shell_NotifyIconW(NIM_ADD, &g_record) != FALSE;
}
