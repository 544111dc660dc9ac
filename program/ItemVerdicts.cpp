// The program's side of the classification: file queries, refusal texts, the run lists.
#include "program/ItemVerdicts.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFileInUse.h"
#include "parts/services/modFormInTaskbar.h"
#include "program/Runs.h"
#include "program/modVerzeichnis.h"
#include "windows/dropzone/frmMain.h"

namespace {

std::wstring ItemText(std::wstring_view item, int entry) {
    std::wstring text(item);
    text += kBreak;
    text += Text(entry);
    return text;
}

std::wstring OutputExistsText(std::wstring_view existing) {
    std::wstring text = Text(kEntryOutputExistsBefore);
    text += kBreak;
    text += existing;
    text += kBreak;
    text += Text(kEntryOutputExistsAfter);
    return text;
}

} // namespace

std::int64_t ProgramItemFiles::FileLength(std::wstring_view path) {
    return ::FileLength(path);
}

bool ProgramItemFiles::FileExists(std::wstring_view path) {
    return ::FileExists(path);
}

bool ProgramItemFiles::FolderExists(std::wstring_view path) {
    return ::FolderExists(path);
}

bool ProgramItemFiles::FileInUse(std::wstring_view path) {
    return ::FileInUse(path);
}

void ProgramItemFiles::QueueFolder(std::wstring_view folder) {
    ::QueueFolder(folder, m_deleteOption, m_steps, m_stop);
}

std::wstring RefusalText(const ItemRefusal& refusal) {
    if (refusal.reason == RefusalReason::EmptyFile) {
        return ItemText(refusal.path, kEntryFileEmpty);
    }
    if (refusal.reason == RefusalReason::FileInUse) {
        return ItemText(refusal.path, kEntryFileInUse);
    }
    return OutputExistsText(refusal.path);
}

std::wstring RefusalTitle() {
    return Text(kEntryRefusalTitle);
}

void ShowWithTaskbarButton(const std::wstring& text) {
    const HWND main = Forms().Get<frmMain>().Hwnd();
    ShowInTaskbar(main, -1, false);
    ShowMessage(text, RefusalTitle(), MessageIcon::Exclamation);
    ShowInTaskbar(main, 0, false);
}

void QueueItem(std::wstring_view item, ItemQueue queue) {
    Runs& runs = ProgramRuns();
    if (queue == ItemQueue::Decryption) {
        runs.lstDateienDec().AddItem(item);
    } else if (queue == ItemQueue::Encryption) {
        runs.lstDateienEnc().AddItem(item);
    }
}
