// The program's entry point: runs the start-up, then the user-interface thread's event loop.
#include "app/Error.h"
#include "app/MessageBox.h"
#include "app/SubMain.h"
#include "controls/MessageLoop.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        SubMain(ArgumentTextOf(::GetCommandLineW()));
        return RunMessageLoop();
    } catch (const Error& error) {
        ShowMessage(error.description, L"Murvello", MessageIcon::Error);
        return 1;
    } catch (const std::exception&) {
        ShowMessage(L"Murvello kann nicht fortfahren.\r\nMurvello cannot continue.", L"Murvello",
                    MessageIcon::Error);
        return 1;
    }
}
