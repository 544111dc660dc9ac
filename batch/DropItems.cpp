// What a drop on the drop zone does: the delete option read afresh, every item classified into the
// run lists, refusals shown, and the key dialog of each filled list opened.
#include "batch/frmMain.h"

#include "app/AppState.h"
#include "app/MessageBox.h"
#include "app/PathText.h"
#include "app/modAllgemein.h"
#include "app/modFormInTaskbar.h"
#include "batch/ItemTests.h"
#include "batch/Runs.h"
#include "batch/modVerzeichnis.h"
#include "controls/FormRegistry.h"
#include "dialogs/DeleteOption.h"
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
    const StoredFlag deleteOption = State().deleteOption;
    if (const auto refusal = EmptyOrInUseRefusal(item, deleteOption)) {
        Refuse(*refusal);
        return;
    }
    if (const auto refusal = OutputExistsRefusal(item, deleteOption)) {
        Refuse(*refusal);
        return;
    }
    const bool folder = FolderExists(item);
    const bool container = GetExtension(item) == L"zyr";
    Runs& runs = ProgramRuns();
    if (container) {
        runs.lstDateienDec().AddItem(item);
    }
    if (!container && !folder) {
        runs.lstDateienEnc().AddItem(item);
    }
    if (folder && FileExists(m_rawFavouriteEntry)) {
        runs.lstDateienEnc().AddItem(m_rawFavouriteEntry);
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
        if (FolderExists(path)) {
            QueueFolder(path, kQueueMode);
        }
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
