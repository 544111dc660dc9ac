// What a drop on the drop zone does: the delete option read afresh, every item classified into the
// run lists, refusals shown, and the key dialog of each filled list opened.
#include "batch/frmMain.h"

#include "app/AppState.h"
#include "app/MessageBox.h"
#include "app/modAllgemein.h"
#include "app/modFormInTaskbar.h"
#include "batch/DeleteOption.h"
#include "batch/ItemTests.h"
#include "batch/Runs.h"
#include "controls/FormRegistry.h"
#include "dialogs/DeleteHint.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "settings/modINI.h"

void frmMain::RefreshDeleteOption() {
    State().deleteOption = ReadFlag(Setting::Delete);
    SetDeleteHint(DeleteHintText());
}

void frmMain::Refuse(const std::wstring& message) {
    const HWND window = Hwnd();
    m_failure = true;
    ShowInTaskbar(window, -1, false);
    ShowMessage(message, RefusalTitle(), MessageIcon::Exclamation);
    ShowInTaskbar(window, 0, false);
    ProgramRuns().lstDateienDec().Clear();
    ProgramRuns().lstDateienEnc().Clear();
}

void frmMain::ClassifyItem() {
    const std::wstring item = State().currentItem;
    ProgramItemFiles files;
    const ItemVerdict verdict = Classify(item, State().deleteOption, ItemSource::DropZone, files);
    if (verdict.refusal) {
        Refuse(RefusalText(*verdict.refusal));
        return;
    }
    QueueItem(item, verdict.queue);
    if (verdict.folder && FileExists(m_rawFavouriteEntry)) {
        ProgramRuns().lstDateienEnc().AddItem(m_rawFavouriteEntry);
    }
}

void frmMain::DropItems(const std::vector<std::wstring>& paths) {
    Runs& runs = ProgramRuns();
    if (runs.Running()) {
        return;
    }
    RefreshDeleteOption();
    for (const std::wstring& path : paths) {
        State().currentItem = path;
        ClassifyItem();
    }
    if (runs.lstDateienDec().Count() > 0) {
        Hide();
        Forms().Get<frmKeyDirect>().Show();
    }
    if (runs.lstDateienEnc().Count() > 0) {
        Hide();
        Forms().Get<frmKey>().Show();
    }
}
