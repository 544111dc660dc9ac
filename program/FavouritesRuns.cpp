// FavoritenEnc and FavoritenDec over the favourites file, and their callers: the menu, the exit
// run and the start-up run.
#include "program/FavouritesRuns.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/common/FavouritesFile.h"
#include "core/i18n/Entries.h"
#include "core/rules/FavouritesGathering.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "program/DropItems.h"
#include "program/ItemTests.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <string>
#include <vector>

namespace {

// Relative entries reach the file system unchanged and resolve against the working folder.
bool Exists(std::wstring_view path) {
    return FileExists(path);
}

std::vector<std::wstring> Favourites() {
    return ReadFavouritesFile(ProgramFolder() / kFavouritesFileName);
}

void ClassifyFavourite(const std::wstring& item) {
    State().currentItem = item;
    ClassifyItem(ItemSource::Favourite);
}

// A refusal met while gathering discards everything gathered: its own message was all.
bool RefusedWhileGathering() {
    frmMain& main = Forms().Get<frmMain>();
    if (!main.FailureFlag()) {
        return false;
    }
    ProgramRuns().lstDateienEnc().Clear();
    ProgramRuns().lstDateienDec().Clear();
    main.SetFailureFlag(false);
    return true;
}

void ShowNothingToDo(int entry) {
    ShowMessage(Text(entry), Text(kEntryRefusalTitle), MessageIcon::Exclamation);
}

void UnloadIfShown(Form& window) {
    if (window.IsLoaded() && window.Visible()) {
        window.Unload();
    }
}

void PrepareMenuRun() {
    RefreshDeleteOption();
    State().runMode =
        Forms().Get<frmMain>().Visible() ? RunMode::Interactive : RunMode::FavouritesFromMenu;
    UnloadIfShown(Forms().Get<frmFavoriten>());
}

} // namespace

void FavoritenEnc() {
    frmMain& main = Forms().Get<frmMain>();
    // Only a refusal of this gathering counts; one left over from an earlier drop does not.
    main.SetFailureFlag(false);
    for (const std::wstring& entry : Favourites()) {
        main.SetRawFavouriteEntry(entry);
        State().currentItem = entry;
        if (const auto item = EncryptionItemFor(entry, &Exists)) {
            ClassifyFavourite(*item);
        }
    }
    // A later drop of a folder must not queue the last favourite in its stead.
    main.SetRawFavouriteEntry(L"");
    if (RefusedWhileGathering()) {
        return;
    }
    if (ProgramRuns().lstDateienEnc().Count() > 0) {
        main.Hide();
        Forms().Get<frmKey>().Show();
        return;
    }
    if (!State().autostartMarker || State().runMode != RunMode::FavouritesOnExit) {
        ShowNothingToDo(kEntryNothingToEncrypt);
        return;
    }
    // The exit run found nothing to encrypt: the program ends at once.
    main.Unload();
}

void FavoritenDec() {
    frmMain& main = Forms().Get<frmMain>();
    main.SetFailureFlag(false);
    for (const std::wstring& entry : Favourites()) {
        State().currentItem = entry;
        for (const std::wstring& item : DecryptionItemsFor(entry, &Exists)) {
            ClassifyFavourite(item);
        }
    }
    if (RefusedWhileGathering()) {
        return;
    }
    if (ProgramRuns().lstDateienDec().Count() > 0) {
        main.Hide();
        Forms().Get<frmKeyDirect>().Show();
        return;
    }
    if (!State().autostartMarker) {
        ShowNothingToDo(kEntryNothingToDecrypt);
        return;
    }
    ShowMainWindow();
}

void mnuFavoritenEnc_Click() {
    if (ProgramRuns().Running()) {
        return;
    }
    PrepareMenuRun();
    ProgramRuns().lstDateienEnc().Clear();
    FavoritenEnc();
}

void mnuFavoritenDec_Click() {
    if (ProgramRuns().Running()) {
        return;
    }
    PrepareMenuRun();
    ProgramRuns().lstDateienDec().Clear();
    FavoritenDec();
}

void ExitWithFavourites() {
    State().runMode = RunMode::FavouritesOnExit;
    UnloadIfShown(Forms().Get<frmSettings>());
    UnloadIfShown(Forms().Get<frmFavoriten>());
    FavoritenEnc();
}

void StartWithFavourites() {
    State().runMode = RunMode::FavouritesAtStart;
    FavoritenDec();
    if (Forms().Get<frmKeyDirect>().Visible()) {
        return;
    }
    // Nothing to decrypt, or a refusal: the start-up run is over without a dialog. The drop zone
    // appears as at a normal start, and later runs are the user's own.
    ShowMainWindow();
    State().runMode = RunMode::Interactive;
}
