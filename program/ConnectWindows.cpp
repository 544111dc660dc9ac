// The links between the windows and the program: each window reaches the runs, the other windows
// and ApplyTexts only through the links set here, without including them.
#include "program/ConnectWindows.h"

#include "base/FormRegistry.h"
#include "program/ApplyTexts.h"
#include "program/ConnectAbout.h"
#include "program/DeleteOption.h"
#include "program/DropItems.h"
#include "program/FavouritesDrop.h"
#include "program/FavouritesRuns.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

void ConnectWindows() {
    Runs& runs = ProgramRuns();
    const auto dropZone = [] { return Forms().Get<frmMain>().Hwnd(); };
    // The run lock: a run, or a walk before one.
    const auto runGoing = [&runs] { return runs.Busy(); };
    Forms().Get<frmKey>().links =
        KeyDialogLinks{[&runs](const SecureText& passPhrase) { runs.Encrypt(passPhrase); },
                       runGoing,
                       [&runs] { runs.lstDateienEnc().Clear(); },
                       dropZone,
                       &ShowMainWindow,
                       &ToggleDeleteOption};
    Forms().Get<frmKeyDirect>().links =
        KeyDialogLinks{[&runs](const SecureText& passPhrase) { runs.Decrypt(passPhrase); },
                       runGoing,
                       [&runs] { runs.lstDateienDec().Clear(); },
                       dropZone,
                       &ShowMainWindow,
                       &ToggleDeleteOption};
    Forms().Get<frmSpracheinstellung>().onApplyTexts = &ApplyTexts;
    Forms().Get<frmSettings>().links = SettingsLinks{
        &ApplyTexts, dropZone,
        [](bool enabled) { Forms().Get<frmMain>().EnableHotRegionWatch(enabled); }, &SetDeleteHint,
        [](HWND owner) {
            frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
            ::SetWindowLongPtrW(chooser.Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
            chooser.Show();
        }};
    Forms().Get<frmMain>().links = DropZoneLinks{
        &DropItems,
        runGoing,
        [&runs](HWND window, UINT message) { return runs.ExitAfterCurrentFile(window, message); },
        [&runs] { runs.FinishCurrentFileNow(); },
        [] {
            ShowHotRegionStatus();
            frmFavoriten& favourites = Forms().Get<frmFavoriten>();
            if (favourites.IsLoaded() && favourites.Visible()) {
                favourites.Unload();
            }
            Forms().Get<frmSettings>().Show();
        },
        [](int opacity) {
            static_cast<void>(Forms().Get<frmSettings>().hsbTransparent().SetValue(opacity));
        },
        [] {
            frmSettings& settings = Forms().Get<frmSettings>();
            if (settings.IsLoaded() && settings.Visible()) {
                settings.Unload();
            }
        },
        [] { return Forms().Get<frmFavoriten>().Count() > 0; },
        [] { Forms().Get<frmFavoriten>().Show(); },
        &mnuFavoritenDec_Click,
        &mnuFavoritenEnc_Click,
        &ExitWithFavourites};
    Forms().Get<frmFavoriten>().links = FavouritesLinks{
        &DropFavourites, runGoing,
        [](bool enabled) { Forms().Get<frmMain>().EnableFavouriteRuns(enabled); }, dropZone,
        [](const ListWork& work) {
            Walk walk;
            return walk.OffThread(work);
        }};
    ConnectAboutWindow();
}
