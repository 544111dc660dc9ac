// ApplyTexts: every window in a fixed order, each touched (and so loaded) before its texts are set,
// then the about window's credits.
#include "app/ApplyTexts.h"

#include "Version.h"
#include "app/AppState.h"
#include "batch/frmMain.h"
#include "controls/FormRegistry.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "dialogs/frmSpracheinstellung.h"
#include "i18n/CreditsText.h"
#include "i18n/Entries.h"
#include "settings/frmSettings.h"

#include <string>

void ApplyTexts() {
    // Loading the windows below runs their load steps, which may load another language file; the
    // credits keep the closing text the table held when this pass began.
    const std::wstring closing = Text(kEntryCreditsClosing);
    Forms().Get<frmSpracheinstellung>().SetCaption(Text(kEntryLanguage));
    Forms().Get<frmMain>().SetTexts();
    Forms().Get<frmKey>().SetTexts();
    Forms().Get<frmKeyDirect>().SetTexts();
    Forms().Get<frmSettings>().SetTexts();
    State().creditsText = ComposeCreditsText(
        closing, Text(kEntryCreditsThanks),
        ProgramVersion{ZYR_VERSION_MAJOR, ZYR_VERSION_MINOR, ZYR_VERSION_REVISION});
}
