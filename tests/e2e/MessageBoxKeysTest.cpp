// Message boxes met on a keyboard road: each comes up in front, owned by the window the user works
// in and never beneath the topmost drop zone; Enter closes it and the keys go back to that window.
#include "CopiedFiles.h"
#include "Engine.h"
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Winter4#Schnee";

using MessageBoxKeys = KeyboardRoad;

bool Topmost(HWND window) {
    return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Above the topmost drop zone a window stays only when it is topmost itself or owned by a topmost
// window (an owned window is kept above its owner).
bool KeptAboveTopmost(HWND window) {
    for (HWND w = window; w != nullptr; w = ::GetWindow(w, GW_OWNER)) {
        if (Topmost(w)) {
            return true;
        }
    }
    return false;
}

// True when `upper` comes before `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper) {
            return true;
        }
        if (w == lower) {
            return false;
        }
    }
    return false;
}

// The shown top-level windows from the top down, for a failure message.
std::string ShownZOrder() {
    std::string order;
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::IsWindowVisible(w)) {
            order += "\n  " + Describe(w) + (Topmost(w) ? ", topmost" : "");
        }
    }
    return order;
}

TEST_F(MessageBoxKeys, TheBoxOfDifferingPassPhrasesIsOwnedByTheKeyDialogAndGivesItsFieldBack) {
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const fs::path plain = Folder().MakeFile(L"boxed.txt", "asked twice");
    Start(L"");
    const HWND zone = ActivateDropZone();
    ASSERT_NE(zone, nullptr);
    CopyFilesToClipboard({plain});
    Press('V', {VK_CONTROL});
    const HWND encrypt = Foreground(kEncryptClass);
    ASSERT_NE(encrypt, nullptr) << "Ctrl+V of a copied file opened no key dialog";

    ASSERT_TRUE(WaitForFocus(encrypt, kTxtKey0Id));
    TypeText(kPassPhrase);
    Press(VK_TAB);
    ASSERT_TRUE(WaitForFocus(encrypt, kTxtKey1Id));
    TypeText(L"Winter4#Schnef");
    Press(VK_RETURN);
    const HWND box = Foreground(kMessageBoxClass);
    ASSERT_NE(box, nullptr) << "differing pass phrases brought no message box to the front";
    EXPECT_EQ(::GetWindow(box, GW_OWNER), encrypt)
        << "owned by " << Describe(::GetWindow(box, GW_OWNER));
    EXPECT_TRUE(KeptAboveTopmost(box)) << "neither topmost nor owned by a topmost window";
    // The drop zone hides while a key dialog asks; shown, it would have to be below the box.
    EXPECT_TRUE(!::IsWindowVisible(zone) || Above(box, zone))
        << "the box is beneath the drop zone; from the top:" << ShownZOrder();

    Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "Enter left the box open";
    ASSERT_EQ(Foreground(kEncryptClass), encrypt);
    // What is typed next lands in the emptied key fields: the container opens with it.
    ASSERT_NO_FATAL_FAILURE(EncryptWith(encrypt, kPassPhrase));
    EXPECT_TRUE(WaitUntil(
        [&] { return OpenContainer(plain.wstring() + L".zyr", kPassPhrase).has_value(); }));

    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

TEST_F(MessageBoxKeys, TheDropZonesOwnBoxIsAboveItAndEnterGivesTheZoneTheKeysBack) {
    Folder().WriteSettings("Sprache=English\r\nAutostart=0\r\n");
    // The only favourite is encrypted already: the menu's encryption has nothing to do and says so.
    const fs::path photo = Folder().MakeFile(L"photo.jpg", "picture");
    ASSERT_TRUE(SealFile(photo, photo.wstring() + L".zyr", kPassPhrase));
    fs::remove(photo);
    MakeFile(Folder().AppFolder() / L"ZYR-Fav", std::string(photo.string()) + "\r\n");
    Start(L"");
    const HWND zone = ActivateDropZone();
    ASSERT_NE(zone, nullptr);

    ASSERT_TRUE(Choose(MenuEntry::EncryptFavourites));
    const HWND box = Foreground(kMessageBoxClass);
    ASSERT_NE(box, nullptr) << "the menu's encryption showed no message box in front";
    EXPECT_EQ(::GetWindow(box, GW_OWNER), zone)
        << "owned by " << Describe(::GetWindow(box, GW_OWNER));
    EXPECT_TRUE(KeptAboveTopmost(box)) << "neither topmost nor owned by a topmost window";
    EXPECT_TRUE(Above(box, zone)) << "the box is beneath the drop zone; from the top:"
                                  << ShownZOrder();

    Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "Enter left the box open";
    EXPECT_EQ(Foreground(kDropZoneClass), zone) << "the keys did not go back to the drop zone";
    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

} // namespace
