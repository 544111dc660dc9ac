// The notification-area icon: added and removed through the kept record, and brought back after
// the shell has lost it.
#include "TestWindow.h"

#include "settings/modTray.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace {

// Asks the shell to change the icon's tip: this succeeds only while the icon is there.
bool IconIsThere(HWND window) {
    NOTIFYICONDATAW probe{};
    probe.cbSize = NOTIFYICONDATAW_V1_SIZE;
    probe.hWnd = window;
    probe.uID = kTrayIconId;
    probe.uFlags = NIF_TIP;
    wcscpy(probe.szTip, L"Murvello");
    return ::Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

TEST(SetTrayIcon, AddsAndRemovesTheIconOfTheWindow) {
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58);
    const HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
    ASSERT_NE(icon, nullptr);

    ASSERT_TRUE(SetTrayIcon(true, window.get(), icon));
    EXPECT_TRUE(IconIsThere(window.get()));
    EXPECT_TRUE(SetTrayIcon(false));
    EXPECT_FALSE(IconIsThere(window.get()));
    EXPECT_FALSE(SetTrayIcon(false)) << "a second remove finds no icon";
    EXPECT_FALSE(RestoreTrayIcon()) << "a removed icon is not brought back";
    EXPECT_FALSE(IconIsThere(window.get()));
}

TEST(SetTrayIcon, RestoreBringsBackAnIconTheShellLost) {
    const UniqueHwnd window = MakeTestWindow(100, 100, 58, 58);
    const HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    ASSERT_TRUE(SetTrayIcon(true, window.get(), icon));

    // What a restarting shell does to every icon.
    NOTIFYICONDATAW lost{};
    lost.cbSize = NOTIFYICONDATAW_V1_SIZE;
    lost.hWnd = window.get();
    lost.uID = kTrayIconId;
    ASSERT_NE(::Shell_NotifyIconW(NIM_DELETE, &lost), FALSE);
    ASSERT_FALSE(IconIsThere(window.get()));

    EXPECT_TRUE(RestoreTrayIcon());
    EXPECT_TRUE(IconIsThere(window.get()));
    EXPECT_TRUE(SetTrayIcon(false));
    EXPECT_FALSE(IconIsThere(window.get()));
}

TEST(SetTrayIcon, TaskbarCreatedIsARegisteredMessage) {
    const UINT message = TaskbarCreatedMessage();
    EXPECT_GE(message, 0xC000U);
    EXPECT_EQ(message, ::RegisterWindowMessageW(L"TaskbarCreated"));
}

} // namespace
