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
    Forms().Get<frmKey>().links = KeyDialogLinks{
        .run = [&runs](const SecureText& passPhrase) { runs.Encrypt(passPhrase); },
        .runGoing = runGoing,
        .clearList = [&runs] { runs.lstDateienEnc().Clear(); },
        .mainWindow = dropZone,
        .showMainWindow = &ShowMainWindow,
        .toggleDeleteOption = &ToggleDeleteOption,
    };
    Forms().Get<frmKeyDirect>().links = KeyDialogLinks{
        .run = [&runs](const SecureText& passPhrase) { runs.Decrypt(passPhrase); },
        .runGoing = runGoing,
        .clearList = [&runs] { runs.lstDateienDec().Clear(); },
        .mainWindow = dropZone,
        .showMainWindow = &ShowMainWindow,
        .toggleDeleteOption = &ToggleDeleteOption,
    };
    Forms().Get<frmSpracheinstellung>().onApplyTexts = &ApplyTexts;
    Forms().Get<frmSettings>().links = SettingsLinks{
        .applyTexts = &ApplyTexts,
        .dropZone = dropZone,
        .enableHotRegionWatch =
            [](bool enabled) { Forms().Get<frmMain>().EnableHotRegionWatch(enabled); },
        .setDeleteHint = &SetDeleteHint,
        .showLanguageChooser =
            [](HWND owner) {
                frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
                ::SetWindowLongPtrW(chooser.Hwnd(), GWLP_HWNDPARENT,
                                    reinterpret_cast<LONG_PTR>(owner));
                chooser.Show();
            },
    };
    Forms().Get<frmMain>().links = DropZoneLinks{
        .dropItems = &DropItems,
        .runGoing = runGoing,
        .exitAfterRun =
            [&runs](HWND window, UINT message) {
                return runs.ExitAfterCurrentFile(window, message);
            },
        .finishCurrentFileNow = [&runs] { runs.FinishCurrentFileNow(); },
        .showSettings =
            [] {
                ShowHotRegionStatus();
                frmFavoriten& favourites = Forms().Get<frmFavoriten>();
                if (favourites.IsLoaded() && favourites.Visible()) {
                    favourites.Unload();
                }
                Forms().Get<frmSettings>().Show();
            },
        .setTransparencySlider =
            [](int opacity) {
                static_cast<void>(Forms().Get<frmSettings>().hsbTransparent().SetValue(opacity));
            },
        .closeSettings =
            [] {
                frmSettings& settings = Forms().Get<frmSettings>();
                if (settings.IsLoaded() && settings.Visible()) {
                    settings.Unload();
                }
            },
        .favouritesListed = [] { return Forms().Get<frmFavoriten>().Count() > 0; },
        .showFavourites = [] { Forms().Get<frmFavoriten>().Show(); },
        .decryptFavourites = &mnuFavoritenDec_Click,
        .encryptFavourites = &mnuFavoritenEnc_Click,
        .exitWithFavourites = &ExitWithFavourites,
    };
    Forms().Get<frmFavoriten>().links = FavouritesLinks{
        .dropItems = &DropFavourites,
        .runGoing = runGoing,
        .enableRuns = [](bool enabled) { Forms().Get<frmMain>().EnableFavouriteRuns(enabled); },
        .owner = dropZone,
        .offThread =
            [](const ListWork& work) {
                Walk walk;
                return walk.OffThread(work);
            },
    };
    ConnectAboutWindow();
}
