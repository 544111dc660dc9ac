// Showing the delete option in the key dialogs and switching it through the settings window.
#include "program/DeleteOption.h"

#include "base/FormRegistry.h"
#include "core/i18n/Entries.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

void SetDeleteHint(std::wstring_view text) {
    Forms().Get<frmKey>().SetDeleteHintText(text);
    Forms().Get<frmKeyDirect>().SetDeleteHintText(text);
}

void ToggleDeleteOption() {
    Forms().Get<frmSettings>().chkFileDel().Click();
}
