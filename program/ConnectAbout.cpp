// The about window's links and its callers.
#include "program/ConnectAbout.h"

#include "Version.h"
#include "base/FormRegistry.h"
#include "program/ApplyTexts.h"
#include "windows/about/frmInfo.h"
#include "windows/dropzone/frmMain.h"
#include "windows/settings/frmSettings.h"

void ShowAboutWindow(HWND owner) {
    frmInfo& about = Forms().Get<frmInfo>();
    ::SetWindowLongPtrW(about.Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    about.Show();
    about.EnableTicker(true);
}

void ConnectAboutWindow() {
    Forms().Get<frmInfo>().links = AboutLinks{
        .applyTexts = &ApplyTexts,
        .closeSettings =
            [] {
                frmSettings& settings = Forms().Get<frmSettings>();
                if (settings.IsLoaded()) {
                    settings.Unload();
                }
            },
        .ownVersion = ProgramVersion{ZYR_VERSION_MAJOR, ZYR_VERSION_MINOR, ZYR_VERSION_REVISION},
    };
    Forms().Get<frmMain>().showAbout = &ShowAboutWindow;
    frmSettings& settings = Forms().Get<frmSettings>();
    settings.checkForUpdate = [] { Forms().Get<frmInfo>().StartUpdateCheck(); };
    // Owned by the drop zone, as from the drop zone's own menu.
    settings.showAbout = [] { ShowAboutWindow(Forms().Get<frmMain>().Hwnd()); };
}
