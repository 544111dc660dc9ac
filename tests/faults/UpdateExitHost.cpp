// The whole program in a process of its own, on a display, for ending it in the middle of an
// update check: started as ZYR.exe starts (the settings beside it name the site), the about window
// shown from the drop zone's menu and its check started, then Exit chosen from that menu once the
// fetch is under way. The test site is plain http on 127.0.0.1, let through by the test seam.
// Exit code: what the program's loop ends with; 3 when the fetch never got under way.
#include "base/FormRegistry.h"
#include "base/MessageLoop.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/modINI.h"
#include "program/SubMain.h"
#include "windows/about/frmInfo.h"
#include "windows/dropzone/frmMain.h"

#include <windows.h>

#include <filesystem>

namespace {

// The fetch's temporary file beside the program: the fetch has begun to fill it.
bool FetchUnderWay() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder(), error)) {
        if (entry.path().extension() == L".tmp") {
            return true;
        }
    }
    return false;
}

} // namespace

int wmain() {
    AllowLocalTestSite();
    SubMain(L"");
    frmMain& main = Forms().Get<frmMain>();
    ::SendMessageW(main.Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuAbout, 0), 0);
    const HWND check = Forms().Get<frmInfo>().pbLiveUpdate().Hwnd();
    ::SendMessageW(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(check, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // The site drips one byte every tenth of a second for minutes: some must have come.
    for (int round = 0;
         round < 200 && !(FetchUnderWay() && Forms().Get<frmInfo>().dlLiveUpdate().Busy());
         ++round) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        DoEvents();
    }
    if (!FetchUnderWay()) {
        return 3;
    }
    ::Sleep(500);
    ::PostMessageW(main.Hwnd(), WM_COMMAND, MAKEWPARAM(kMnuExit, 0), 0);
    return RunMessageLoop();
}
