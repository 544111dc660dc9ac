// The favourites through the keyboard: the window opened from the drop zone's menu, a copied file
// pasted into its list, the window closed with Escape and the list written beside the program,
// then the favourites encrypted from the menu with a typed pass phrase.
#include "CopiedFiles.h"
#include "Engine.h"
#include "KeyboardRoad.h"
#include "TypedKeys.h"
#include "WindowWaits.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPassPhrase = L"Fruehling2%Sonne";

using FavouritesKeys = KeyboardRoad;

std::string Narrow(const std::wstring& text) {
    return {text.begin(), text.end()};
}

TEST_F(FavouritesKeys, APastedFileBecomesAFavouriteAndTheMenuEncryptsIt) {
    // Pfad=0: the list holds full paths, so the file's entry is its path as copied.
    Folder().WriteSettings("Sprache=English\r\nDelete=0\r\nPfad=0\r\n");
    const fs::path plain = Folder().MakeFile(L"favourite.txt", "a favourite of the keyboard");
    Start(L"");
    ASSERT_TRUE(Choose(MenuEntry::Favourites));
    const HWND favourites = Foreground(kFavouritesClass);
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(WaitForFocus(favourites, kLstFavouritesId))
        << "the list has no focus; " << KeysGoTo();
    const HWND list = ControlOf(favourites, kLstFavouritesId);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 0);

    CopyFilesToClipboard({plain});
    Press('V', {VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == 1; }))
        << "Ctrl+V added no entry";
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] {
        return !::IsWindow(favourites) || !::IsWindowVisible(favourites);
    })) << "Escape left the favourites window open";
    EXPECT_TRUE(WaitUntil([&] {
        return ReadAll(Folder().AppFolder() / L"ZYR-Fav") == Narrow(plain) + "\r\n";
    })) << "ZYR-Fav holds '"
        << ReadAll(Folder().AppFolder() / L"ZYR-Fav") << "'";

    ASSERT_TRUE(Choose(MenuEntry::EncryptFavourites));
    const HWND encrypt = Foreground(kEncryptClass);
    ASSERT_NE(encrypt, nullptr) << "the menu's favourites encryption opened no key dialog";
    ASSERT_NO_FATAL_FAILURE(EncryptWith(encrypt, kPassPhrase));
    const fs::path container = plain.wstring() + L".zyr";
    EXPECT_TRUE(WaitUntil([&] { return OpenContainer(container, kPassPhrase).has_value(); }))
        << "the favourite was not encrypted";
    EXPECT_EQ(OpenContainer(container, kPassPhrase), "a favourite of the keyboard");

    ASSERT_TRUE(Choose(MenuEntry::Exit));
    ExpectEnd();
}

} // namespace
