// The first start, no language chosen yet, through the keyboard: the language chooser is in front
// with the focus on its list, the arrow keys pick a language, Enter confirms it; ZYR.ini then holds
// it and the drop zone comes up in that language.
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

#include "core/i18n/modSprache.h"

#include <string>

namespace {

using FirstStartKeys = KeyboardRoad;

std::wstring ListItem(HWND list, LRESULT index) {
    wchar_t name[256] = {};
    ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
    return name;
}

std::wstring Caption(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

TEST_F(FirstStartKeys, TheArrowKeysPickALanguageAndEnterStartsTheDropZoneInIt) {
    Start(L"");
    const HWND chooser = Foreground(kChooserClass);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(WaitForFocus(chooser, kCboSprachenId))
        << "the language list has no focus; " << KeysGoTo();
    const HWND list = ControlOf(chooser, kCboSprachenId);
    ASSERT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 2) << "English and Deutsch";
    // The activation selects the first language; the arrow leads to the other one.
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) == 0; }));
    const std::wstring chosen = ListItem(list, 1);
    Press(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) == 1; }))
        << "the down arrow did not move the selection";
    Press(VK_UP);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) == 0; }))
        << "the up arrow did not move the selection back";
    Press(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0) == 1; }));
    Press(VK_RETURN);

    ASSERT_NE(Program().WaitForWindow(kDropZoneClass), nullptr) << "the drop zone did not appear";
    EXPECT_FALSE(::IsWindow(chooser) && ::IsWindowVisible(chooser)) << "the chooser closed";
    EXPECT_EQ(Setting(L"Sprache"), chosen);
    StringTable texts;
    ASSERT_EQ(LoadLanguage(texts, Folder().AppFolder() / (chosen + L".lng")), 0);
    const HWND encrypt = Program().FindWindowNow(kEncryptClass);
    ASSERT_NE(encrypt, nullptr);
    EXPECT_EQ(Caption(encrypt), texts.Text(320)) << "the windows took the chosen language";

    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
    EXPECT_EQ(Setting(L"Sprache"), chosen);
}

} // namespace
