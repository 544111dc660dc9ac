// The steps of a classification: worked out against the file system on a walk's thread, carried
// out into the run lists and the messages on the interface thread.
#include "program/ItemSteps.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "program/RefusalMessages.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "program/modVerzeichnis.h"
#include "windows/dropzone/frmMain.h"

namespace {

void ClassifyItem(const ItemToClassify& item, ItemSource source, StoredFlag deleteOption,
                  ItemSteps& steps, std::stop_token stop) {
    ProgramItemFiles files(deleteOption, steps, stop);
    const ItemVerdict verdict = Classify(item.item, deleteOption, source, files);
    if (verdict.refusal) {
        steps.push_back(ItemStep{ItemStep::Kind::Refusal, ItemQueue::None, verdict.refusal->reason,
                                 verdict.refusal->path});
        return;
    }
    if (verdict.queue != ItemQueue::None) {
        steps.push_back(ItemStep{ItemStep::Kind::Queue, verdict.queue, {}, item.item});
    }
    if (verdict.folder && !item.rawFavouriteEntry.empty() && FileExists(item.rawFavouriteEntry)) {
        steps.push_back(
            ItemStep{ItemStep::Kind::Queue, ItemQueue::Encryption, {}, item.rawFavouriteEntry});
    }
}

void ClearRunLists() {
    ProgramRuns().lstDateienDec().Clear();
    ProgramRuns().lstDateienEnc().Clear();
}

ItemRefusal RefusalOf(const ItemStep& step) {
    return ItemRefusal{step.reason, step.path};
}

// Appends the item to the run list the verdict names, if any.
void QueueItem(std::wstring_view item, ItemQueue queue) {
    Runs& runs = ProgramRuns();
    if (queue == ItemQueue::Decryption) {
        runs.lstDateienDec().AddItem(item);
    } else if (queue == ItemQueue::Encryption) {
        runs.lstDateienEnc().AddItem(item);
    }
}

} // namespace

ItemSteps ClassifyItems(const std::vector<ItemToClassify>& items, ItemSource source,
                        StoredFlag deleteOption, std::stop_token stop) {
    ItemSteps steps;
    for (const ItemToClassify& item : items) {
        if (stop.stop_requested()) {
            break;
        }
        ClassifyItem(item, source, deleteOption, steps, stop);
        if (source == ItemSource::CommandLine && !steps.empty() &&
            steps.back().kind == ItemStep::Kind::Refusal) {
            break;
        }
    }
    return steps;
}

bool CarryOut(const ItemSteps& steps, ItemSource source, const Walk& walk) {
    for (const ItemStep& step : steps) {
        switch (step.kind) {
        case ItemStep::Kind::Queue:
            QueueItem(step.path, step.queue);
            continue;
        case ItemStep::Kind::Refusal:
            if (source == ItemSource::CommandLine) {
                ShowMessage(RefusalText(RefusalOf(step)), RefusalTitle(), MessageIcon::Exclamation);
                ClearRunLists();
                return false;
            }
            Forms().Get<frmMain>().SetFailureFlag(true);
            ShowWithTaskbarButton(RefusalText(RefusalOf(step)));
            ClearRunLists();
            break;
        case ItemStep::Kind::WalkRefusal:
            ShowWithTaskbarButton(RefusalText(RefusalOf(step)));
            ClearRunLists();
            break;
        case ItemStep::Kind::FolderEmpty:
            ShowWithTaskbarButton(Text(kEntryFolderEmpty));
            break;
        }
        // Exit chosen while the message was shown: nothing of this drop is queued.
        if (walk.Stopped()) {
            ClearRunLists();
            return false;
        }
    }
    return true;
}
