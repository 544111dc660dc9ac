// The links the program sets between its windows and itself: after ConnectWindows every link of
// every window leads somewhere. Each window's links are taken apart whole, so a link added to a
// window's structure and not listed here stops this test from compiling.
#include "base/FormRegistry.h"
#include "program/ConnectWindows.h"
#include "windows/about/frmInfo.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the links of the windows into pairs of a name and a flag that says whether the link leads
// anywhere, so one loop can check them all and a failure names the link. KeyDialogLinksOf does
// this for the structure both key windows share; EveryLink adds the other windows and joins
// everything in one list. The test takes that list twice with ConnectWindows between: the first
// time each flag must be false, the second time true. It works on the windows Forms() holds, so
// nothing earlier in the process may have connected them.
struct Link {
    std::string name;
    bool set;
};

std::vector<Link> KeyDialogLinksOf(const std::string& window, const KeyDialogLinks& links) {
    // The names are bound by position, not by member name, so they must keep the order of the
    // members in KeyDialogLinks; otherwise a failure would name the wrong link.
    const auto& [run, runGoing, clearList, mainWindow, showMainWindow, toggleDeleteOption] = links;
    return {
        {window + ".run", static_cast<bool>(run)},
        {window + ".runGoing", static_cast<bool>(runGoing)},
        {window + ".clearList", static_cast<bool>(clearList)},
        {window + ".mainWindow", static_cast<bool>(mainWindow)},
        {window + ".showMainWindow", static_cast<bool>(showMainWindow)},
        {window + ".toggleDeleteOption", static_cast<bool>(toggleDeleteOption)},
    };
}

// The flags are copied at the moment of the call, so a list taken before ConnectWindows does not
// change with it and has to be taken again. The list has 41 entries: six for each key window and
// 29 for the others.
std::vector<Link> EveryLink() {
    std::vector<Link> links = KeyDialogLinksOf("frmKey", Forms().Get<frmKey>().links);
    const std::vector<Link> direct =
        KeyDialogLinksOf("frmKeyDirect", Forms().Get<frmKeyDirect>().links);
    links.insert(links.end(), direct.begin(), direct.end());

    // The window is kept and not only its links, because showAbout is a member beside the
    // structure. The binding below does not cover such a member, so the compiler will not ask for
    // a new one: its row has to be added by hand.
    const frmMain& main = Forms().Get<frmMain>();
    const auto& [dropItems, runGoing, exitAfterRun, finishCurrentFileNow, showSettings,
                 setTransparencySlider, closeSettings, favouritesListed, showFavourites,
                 decryptFavourites, encryptFavourites, exitWithFavourites] = main.links;
    const frmSettings& settings = Forms().Get<frmSettings>();
    const auto& [applyTexts, dropZone, enableHotRegionWatch, setDeleteHint, showLanguageChooser] =
        settings.links;
    // The first two names carry a prefix because dropItems and runGoing are already bound for
    // frmMain in this scope.
    const auto& [favouritesDrop, favouritesRunGoing, enableRuns, owner, offThread] =
        Forms().Get<frmFavoriten>().links;
    const auto& [aboutApplyTexts, aboutCloseSettings, ownVersion] = Forms().Get<frmInfo>().links;
    const std::vector<Link> others = {
        {"frmMain.dropItems", static_cast<bool>(dropItems)},
        {"frmMain.runGoing", static_cast<bool>(runGoing)},
        {"frmMain.exitAfterRun", static_cast<bool>(exitAfterRun)},
        {"frmMain.finishCurrentFileNow", static_cast<bool>(finishCurrentFileNow)},
        {"frmMain.showSettings", static_cast<bool>(showSettings)},
        {"frmMain.setTransparencySlider", static_cast<bool>(setTransparencySlider)},
        {"frmMain.closeSettings", static_cast<bool>(closeSettings)},
        {"frmMain.favouritesListed", static_cast<bool>(favouritesListed)},
        {"frmMain.showFavourites", static_cast<bool>(showFavourites)},
        {"frmMain.decryptFavourites", static_cast<bool>(decryptFavourites)},
        {"frmMain.encryptFavourites", static_cast<bool>(encryptFavourites)},
        {"frmMain.exitWithFavourites", static_cast<bool>(exitWithFavourites)},
        {"frmMain.showAbout", static_cast<bool>(main.showAbout)},
        {"frmSettings.applyTexts", static_cast<bool>(applyTexts)},
        {"frmSettings.dropZone", static_cast<bool>(dropZone)},
        {"frmSettings.enableHotRegionWatch", static_cast<bool>(enableHotRegionWatch)},
        {"frmSettings.setDeleteHint", static_cast<bool>(setDeleteHint)},
        {"frmSettings.showLanguageChooser", static_cast<bool>(showLanguageChooser)},
        {"frmSettings.checkForUpdate", static_cast<bool>(settings.checkForUpdate)},
        {"frmSettings.showAbout", static_cast<bool>(settings.showAbout)},
        {"frmFavoriten.dropItems", static_cast<bool>(favouritesDrop)},
        {"frmFavoriten.runGoing", static_cast<bool>(favouritesRunGoing)},
        {"frmFavoriten.enableRuns", static_cast<bool>(enableRuns)},
        {"frmFavoriten.owner", static_cast<bool>(owner)},
        {"frmFavoriten.offThread", static_cast<bool>(offThread)},
        {"frmInfo.applyTexts", static_cast<bool>(aboutApplyTexts)},
        {"frmInfo.closeSettings", static_cast<bool>(aboutCloseSettings)},
        // The version the update check compares with: never the zero of a structure left empty.
        {"frmInfo.ownVersion",
         ownVersion.major != 0 || ownVersion.minor != 0 || ownVersion.revision != 0},
        // The chooser's other links depend on how the program started; the start-up sets them.
        {"frmSpracheinstellung.onApplyTexts",
         static_cast<bool>(Forms().Get<frmSpracheinstellung>().onApplyTexts)},
    };
    links.insert(links.end(), others.begin(), others.end());
    return links;
}

} // namespace

TEST(WindowLinks, AfterConnectWindowsEveryLinkOfEveryWindowIsSet) {
    // Before: the windows know nothing of the program, so the check below can tell.
    for (const Link& link : EveryLink()) {
        EXPECT_FALSE(link.set) << link.name << " is set before ConnectWindows";
    }
    ConnectWindows();
    for (const Link& link : EveryLink()) {
        // EXPECT and not ASSERT, so that one run lists each link still unset instead of ending at
        // the first.
        EXPECT_TRUE(link.set) << link.name;
    }
}
