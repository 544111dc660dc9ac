// ApplyTexts: every window in a fixed order, each touched (and so loaded) before its texts are set,
// then the about window's credits and tooltips.
#include "program/ApplyTexts.h"

#include "Version.h"
#include "base/FormRegistry.h"
#include "core/i18n/CreditsText.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <string>

void ApplyTexts() {
    // Loading the windows below runs their load steps, which may load another language file; the
    // credits keep the closing text the table held when this pass began.
    const std::wstring closing = Text(kEntryCreditsClosing);
    Forms().Get<frmSpracheinstellung>().SetTexts();
    Forms().Get<frmMain>().SetTexts();
    Forms().Get<frmFavoriten>().SetTexts();
    Forms().Get<frmKey>().SetTexts();
    Forms().Get<frmKeyDirect>().SetTexts();
    Forms().Get<frmSettings>().SetTexts();
    State().creditsText = ComposeCreditsText(
        closing, Text(kEntryCreditsThanks),
        ProgramVersion{ZYR_VERSION_MAJOR, ZYR_VERSION_MINOR, ZYR_VERSION_REVISION});
    Forms().Get<frmInfo>().SetTexts();
}
