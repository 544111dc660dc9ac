// The drop zone's context menu mnuKontext: its entries in order, their captions and their actions.
#include "windows/dropzone/frmMain.h"

#include "base/FormRegistry.h"
#include "base/PopUpMenu.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/menus/modODMenus.h"
#include "res/resource.h"

#include <array>
#include <string>

namespace {

struct MenuEntry {
    int id;      // 0: a separator
    int caption; // language entry
};

constexpr std::array<MenuEntry, 9> kEntries{{
    {kMnuSettings, kEntryMenuSettings},
    {0, 0}, // Seperator1
    {kMnuFavoriten, kEntryMenuFavourites},
    {kMnuFavoritenDec, kEntryMenuDecryptFavourites},
    {kMnuFavoritenEnc, kEntryMenuEncryptFavourites},
    {0, 0}, // Seperator2
    {kMnuAbout, kEntryMenuAbout},
    {0, 0}, // Seperator3
    {kMnuExit, kEntryMenuExit},
}};

struct MenuPicture {
    int caption; // language entry
    int bitmap;
};

constexpr std::array<MenuPicture, 4> kPictures{{
    {kEntryMenuSettings, IDB_MENU_SETTINGS},
    {kEntryMenuExit, IDB_MENU_EXIT},
    {kEntryMenuAbout, IDB_MENU_INFO},
    {kEntryMenuFavourites, IDB_MENU_FAVOURITES},
}};

BOOL CALLBACK RedrawMenuBar(HWND window, LPARAM) {
    // A window without a menu bar refuses; that is no reason to stop.
    ::DrawMenuBar(window);
    return TRUE;
}

} // namespace

void frmMain::GetMenuIcons() {
    SetMenuBackground(true, IDB_MENU_BACKGROUND);
    // The program's windows all live on this thread.
    ::EnumThreadWindows(::GetCurrentThreadId(), &RedrawMenuBar, 0);
    for (const MenuPicture& picture : kPictures) {
        // A caption registered before keeps its first picture.
        static_cast<void>(RegisterMenuPicture(Text(picture.caption), {picture.bitmap}));
    }
}

void frmMain::BuildContextMenu() {
    m_mnuKontext.reset(::CreatePopupMenu());
    if (!m_mnuKontext) {
        return;
    }
    for (const MenuEntry& entry : kEntries) {
        if (entry.id == 0) {
            ::AppendMenuW(m_mnuKontext.get(), MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenuW(m_mnuKontext.get(), MF_STRING, static_cast<UINT_PTR>(entry.id), L"");
        }
    }
}

std::vector<TextRow> frmMain::TextRows() {
    Load();
    std::vector<TextRow> rows;
    for (const MenuEntry& entry : kEntries) {
        if (entry.id != 0) {
            rows.push_back(
                {MenuItemPlace(m_mnuKontext.get(), static_cast<UINT>(entry.id), MF_BYCOMMAND),
                 entry.caption});
        }
    }
    return rows;
}

void frmMain::SetTexts() {
    ApplyTextRows(TextRows());
}

void frmMain::PopUpContextMenu() {
    PopUpMenuAtPointer(m_mnuKontext.get(), Hwnd());
}

void frmMain::PopUpContextMenuOverZone() {
    PopUpMenuOver(m_mnuKontext.get(), Hwnd(), m_picDropZone.Hwnd());
}

void frmMain::OnCommand(int id, int notification, HWND control) {
    switch (id) {
    case kMnuSettings:
        mnuSettings_Click();
        break;
    case kMnuAbout:
        mnuAbout_Click();
        break;
    case kMnuExit:
        mnuExit_Click();
        break;
    case kMnuFavoriten:
        if (links.showFavourites) {
            links.showFavourites();
        }
        break;
    case kMnuFavoritenDec:
        if (links.decryptFavourites) {
            links.decryptFavourites();
        }
        break;
    case kMnuFavoritenEnc:
        if (links.encryptFavourites) {
            links.encryptFavourites();
        }
        break;
    default:
        Form::OnCommand(id, notification, control);
        break;
    }
}

void frmMain::mnuSettings_Click() {
    if (links.showSettings) {
        links.showSettings();
    }
}

void frmMain::mnuAbout_Click() {
    if (showAbout) {
        showAbout(Hwnd());
    }
}

void frmMain::mnuExit_Click() {
    // During a run nothing may end the program under it: it ends once the current file is done.
    if (links.exitAfterRun && links.exitAfterRun(Hwnd(), kExitAfterRun)) {
        return;
    }
    // With the Autostart marker the favourites are encrypted first; that run ends the program.
    if (State().autostartMarker && links.exitWithFavourites) {
        links.exitWithFavourites();
        return;
    }
    Unload();
}

void frmMain::EnableFavouriteRuns(bool enabled) {
    const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(mnuKontext(), kMnuFavoritenDec, state);
    ::EnableMenuItem(mnuKontext(), kMnuFavoritenEnc, state);
}
