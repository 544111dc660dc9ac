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
#include "program/ItemSteps.h"
#include "program/RefusalMessages.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <functional>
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

// The favourites file read and each entry's files classified, on a walk's thread. False when the
// walk was stopped or a message met Exit: nothing is then queued.
bool Gather(Walk& walk,
            const std::function<std::vector<ItemToClassify>(std::wstring&&)>& itemsFor) {
    const StoredFlag deleteOption = State().deleteOption;
    ItemSteps steps;
    std::wstring lastEntry;
    const bool walked = walk.OffThread([&](std::stop_token stop) {
        std::vector<ItemToClassify> items;
        for (std::wstring& entry : Favourites()) {
            lastEntry = entry;
            for (ItemToClassify& item : itemsFor(std::move(entry))) {
                items.push_back(std::move(item));
            }
        }
        steps = ClassifyItems(items, ItemSource::Favourite, deleteOption, stop);
    });
    if (!walked) {
        return false;
    }
    if (!lastEntry.empty()) {
        State().currentItem = lastEntry;
    }
    return CarryOut(steps, ItemSource::Favourite, walk);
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
    Walk walk;
    // Each item carries its entry as it was read: a folder bearing the entry's shorter name
    // queues the entry itself.
    const bool gathered = Gather(walk, [](std::wstring&& entry) {
        std::vector<ItemToClassify> items;
        if (auto item = EncryptionItemFor(entry, &Exists)) {
            items.push_back(ItemToClassify{std::move(*item), std::move(entry)});
        }
        return items;
    });
    if (!gathered || RefusedWhileGathering()) {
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
    Walk walk;
    const bool gathered = Gather(walk, [](std::wstring&& entry) {
        std::vector<ItemToClassify> items;
        for (std::wstring& item : DecryptionItemsFor(entry, &Exists)) {
            items.push_back(ItemToClassify{std::move(item), {}});
        }
        return items;
    });
    if (!gathered || RefusedWhileGathering()) {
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
    if (ProgramRuns().Busy()) {
        return;
    }
    PrepareMenuRun();
    ProgramRuns().lstDateienEnc().Clear();
    FavoritenEnc();
}

void mnuFavoritenDec_Click() {
    if (ProgramRuns().Busy()) {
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
