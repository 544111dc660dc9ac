// The drop zone through the keyboard: its menu opened by each of the keys a keyboard user has for
// it, the settings window reached and changed from the menu, and a copied file pasted as a drop.
#include "CopiedFiles.h"
#include "Engine.h"
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

namespace fs = std::filesystem;

namespace {

// Each test writes its settings before Start, works the program through the fixture's key presses,
// and ends by choosing Exit from the menu and checking that the program ends. Effects are read
// from outside the program: which windows are shown, what the settings hold, and whether the
// engine can open the container.
constexpr const wchar_t* kPassPhrase = L"Winter4#Schnee";

using DropZoneKeys = KeyboardRoad;

TEST_F(DropZoneKeys, ShiftF10TheMenuKeyAndEnterEachOpenTheMenuAndEscapeClosesIt) {
    Folder().WriteSettings("Sprache=English\r\n");
    Start(L"");
    const KeyChord chords[] = {
        {VK_F10, VK_SHIFT, "Shift+F10"},
        {VK_APPS, 0, "the context-menu key"},
        {VK_RETURN, 0, "Enter"},
    };
    // Each round has to leave the menu closed, or the next key would act on the open menu instead
    // of opening one.
    for (const KeyChord& chord : chords) {
        SCOPED_TRACE(chord.name);
        ASSERT_TRUE(OpenMenu(chord));
        Press(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] {
            return ShownWindow(Program().ProcessId(), kMenuClass) == nullptr;
        })) << "Escape left the menu open";
        EXPECT_NE(ShownWindow(Program().ProcessId(), kDropZoneClass), nullptr)
            << "Escape closes only the menu";
    }
    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

TEST_F(DropZoneKeys, TheSettingsWindowFromTheMenuTakesSpaceOnItsFirstBoxAndClosesOnEnter) {
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\n");
    Start(L"");
    ASSERT_TRUE(Choose(MenuEntry::Settings));
    const HWND settings = Foreground(kSettingsClass);
    ASSERT_NE(settings, nullptr);
    // Space acts on whichever control has the focus, so the press below means something only once
    // the first box has it.
    ASSERT_TRUE(WaitForFocus(settings, kChkFileDelId))
        << "the first box has no focus; " << KeysGoTo();

    // Delete starts as 0, so the 1 can only come from this key. It is awaited before OK is
    // pressed: ticking the box stores the value at once.
    Press(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return Setting(L"Delete") == L"1"; }))
        << "Space did not tick the box: Delete=" << testing::PrintToString(Setting(L"Delete"));

    // Tab goes through the window's controls to its OK button, within one round of them.
    const HWND ok = ControlOf(settings, kCmdSettingsOkId);
    ASSERT_NE(ok, nullptr);
    // Each Tab is awaited until the focus has moved. Without that the loop would read the old
    // focus, press again and could run past OK. With OK already focused no Tab is pressed.
    for (int tabs = 0; tabs < 12 && FocusedWindow() != ok; ++tabs) {
        const HWND before = FocusedWindow();
        Press(VK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return FocusedWindow() != before; }))
            << "Tab left the focus on " << Describe(before);
    }
    ASSERT_EQ(FocusedWindow(), ok) << "Tab never reached OK";
    Press(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(settings) || !::IsWindowVisible(settings); }))
        << "Enter on OK left the settings window open";
    EXPECT_EQ(Setting(L"Delete"), L"1");

    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

TEST_F(DropZoneKeys, ACopiedFilePastedOnTheZoneIsEncryptedWithTheTypedPassPhrase) {
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\n");
    const fs::path plain = Folder().MakeFile(L"pasted.txt", "pasted, not dropped");
    Start(L"");
    ASSERT_NE(ActivateDropZone(), nullptr);
    CopyFilesToClipboard({plain});
    Press('V', {VK_CONTROL});
    const HWND encrypt = Foreground(kEncryptClass);
    ASSERT_NE(encrypt, nullptr) << "Ctrl+V of a copied file opened no key dialog";
    ASSERT_NO_FATAL_FAILURE(EncryptWith(encrypt, kPassPhrase));
    const fs::path container = plain.wstring() + L".zyr";
    // The container may still be in the making, so opening it is retried until it succeeds; only
    // then is its content compared.
    EXPECT_TRUE(WaitUntil([&] { return OpenContainer(container, kPassPhrase).has_value(); }));
    EXPECT_EQ(OpenContainer(container, kPassPhrase), "pasted, not dropped");

    ASSERT_NE(Program().WaitForWindow(kDropZoneClass), nullptr) << "the drop zone came back";
    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

} // namespace
