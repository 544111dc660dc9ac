// What a drop on the drop zone does: the delete option read afresh, every item classified into the
// run lists, refusals shown, and the key dialog of each filled list opened.
#include "windows/dropzone/frmMain.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFormInTaskbar.h"
#include "program/DeleteOption.h"
#include "program/ItemTests.h"
#include "program/Runs.h"
#include "windows/keys/DeleteHint.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"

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
