// The refusals' texts from the string table, and their messages with the drop zone on the taskbar.
#include "program/RefusalMessages.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/services/modFormInTaskbar.h"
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
