// What a drop on the drop zone does: the delete option read afresh, every item classified into the
// run lists, refusals shown, and the key dialog of each filled list opened.
#include "program/DropItems.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFormInTaskbar.h"
#include "program/DeleteOption.h"
#include "program/ItemTests.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/DeleteHint.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"

namespace {

// A refusal of the classification: the failure flag set, the message shown with the drop zone on
// the taskbar meanwhile, both run lists emptied.
void Refuse(const std::wstring& message) {
    frmMain& main = Forms().Get<frmMain>();
    const HWND window = main.Hwnd();
    main.SetFailureFlag(true);
    ShowInTaskbar(window, -1, false);
    ShowMessage(message, RefusalTitle(), MessageIcon::Exclamation);
    ShowInTaskbar(window, 0, false);
    ProgramRuns().lstDateienDec().Clear();
    ProgramRuns().lstDateienEnc().Clear();
}

} // namespace

void RefreshDeleteOption() {
    State().deleteOption = ReadFlag(Setting::Delete);
    SetDeleteHint(DeleteHintText());
}

void ClassifyItem(ItemSource source) {
    const std::wstring item = State().currentItem;
    ProgramItemFiles files;
    const ItemVerdict verdict = Classify(item, State().deleteOption, source, files);
    if (verdict.refusal) {
        Refuse(RefusalText(*verdict.refusal));
        return;
    }
    QueueItem(item, verdict.queue);
    const std::wstring& rawEntry = Forms().Get<frmMain>().RawFavouriteEntry();
    if (verdict.folder && FileExists(rawEntry)) {
        ProgramRuns().lstDateienEnc().AddItem(rawEntry);
    }
}

void DropItems(const std::vector<std::wstring>& paths) {
    Runs& runs = ProgramRuns();
    if (runs.Running()) {
        return;
    }
    RefreshDeleteOption();
    for (const std::wstring& path : paths) {
        State().currentItem = path;
        ClassifyItem();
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
