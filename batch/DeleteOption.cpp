// Showing the delete option in the key dialogs and switching it through the settings window.
#include "batch/DeleteOption.h"

#include "controls/FormRegistry.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "i18n/Entries.h"
#include "settings/frmSettings.h"

void SetDeleteHint(std::wstring_view text) {
    Forms().Get<frmKey>().SetDeleteHintText(text);
    Forms().Get<frmKeyDirect>().SetDeleteHintText(text);
}

void ToggleDeleteOption() {
    Forms().Get<frmSettings>().chkFileDel().Click();
}
