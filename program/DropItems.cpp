// What a drop on the drop zone does: the delete option read afresh, every item classified into the
// run lists on a walk's thread, refusals shown, and the key dialog of each filled list opened.
#include "program/DropItems.h"

#include "base/FormRegistry.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "program/DeleteOption.h"
#include "program/ItemSteps.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/DeleteHint.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"

void RefreshDeleteOption() {
    State().deleteOption = ReadFlag(Setting::Delete);
    SetDeleteHint(DeleteHintText());
}

void DropItems(const std::vector<std::wstring>& paths) {
    Runs& runs = ProgramRuns();
    if (runs.Busy()) {
        return;
    }
    Walk walk(runs);
    RefreshDeleteOption();
    std::vector<ItemToClassify> items;
    for (const std::wstring& path : paths) {
        // A dropped folder never stands for a favourite.
        items.push_back(ItemToClassify{path, {}});
    }
    // The option as it stands now holds for the whole drop: a change meanwhile counts from the
    // next one, as during a run.
    const StoredFlag deleteOption = State().deleteOption;
    ItemSteps steps;
    const bool walked = walk.OffThread([&](std::stop_token stop) {
        steps = ClassifyItems(items, ItemSource::DropZone, deleteOption, stop);
    });
    if (!walked) {
        return;
    }
    if (!paths.empty()) {
        State().currentItem = paths.back();
    }
    if (!CarryOut(steps, ItemSource::DropZone, walk)) {
        return;
    }
    frmMain& main = Forms().Get<frmMain>();
    if (runs.lstDateienDec().Count() > 0) {
        main.Hide();
        Forms().Get<frmKeyDirect>().Show();
    }
    if (runs.lstDateienEnc().Count() > 0) {
        main.Hide();
        Forms().Get<frmKey>().Show();
    }
}
