// The links between the windows and the program: the key dialogs reach the runs and the drop zone,
// the drop zone reaches the runs, and the windows that apply the texts in their load step reach
// ApplyTexts, all without including each other or the program.
#include "app/ConnectWindows.h"

#include "app/ApplyTexts.h"
#include "batch/Runs.h"
#include "batch/frmMain.h"
#include "controls/FormRegistry.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "dialogs/frmSpracheinstellung.h"
#include "settings/frmSettings.h"

void ConnectWindows() {
    Runs& runs = ProgramRuns();
    const auto mainWindow = [] { return Forms().Get<frmMain>().Hwnd(); };
    const auto runGoing = [&runs] { return runs.Running(); };
    Forms().Get<frmKey>().links = KeyDialogLinks{
        [&runs](const SecureText& passPhrase) { runs.Encrypt(passPhrase); }, runGoing,
        [&runs] { runs.lstDateienEnc().Clear(); }, mainWindow, &ShowMainWindow};
    Forms().Get<frmKeyDirect>().links = KeyDialogLinks{
        [&runs](const SecureText& passPhrase) { runs.Decrypt(passPhrase); }, runGoing,
        [&runs] { runs.lstDateienDec().Clear(); }, mainWindow, &ShowMainWindow};
    Forms().Get<frmSpracheinstellung>().onApplyTexts = &ApplyTexts;
    Forms().Get<frmSettings>().onApplyTexts = &ApplyTexts;
    Forms().Get<frmMain>().links = DropZoneLinks{
        [](const std::vector<std::wstring>& paths) { Forms().Get<frmMain>().DropItems(paths); },
        runGoing,
        [&runs](HWND window, UINT message) { return runs.ExitAfterCurrentFile(window, message); },
        [&runs] { runs.FinishCurrentFileNow(); }};
}
