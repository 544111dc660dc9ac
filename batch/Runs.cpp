// The encryption and decryption runs of the main window over its run lists, with the progress window.
// The cipher's header comes before <windows.h>, whose EncryptFile and DecryptFile macros would
// otherwise rename its operations.
#include "crypto/clsTwofish.h"

#include "app/AppState.h"
#include "app/MessageBox.h"
#include "app/PathText.h"
#include "app/modAllgemein.h"
#include "app/modFormInTaskbar.h"
#include "batch/frmMain.h"
#include "batch/frmProgress.h"
#include "batch/modDestroyFile.h"
#include "controls/FormRegistry.h"
#include "controls/MessageLoop.h"
#include "crypto/PassPhrase.h"

#include <string>

#undef EncryptFile
#undef DecryptFile

namespace {

constexpr int kEntryRefusalTitle = 418;
constexpr int kEntryEncrypting = 200;
constexpr int kEntryDecrypting = 202;
constexpr const wchar_t* kBreak = L"\r\n";

enum class Direction { Encrypt, Decrypt };

// What the run's failure path reports: the file, an empty line, the error's description.
void ReportFailure(const Error& error) {
    frmProgress& progress = Forms().Get<frmProgress>();
    progress.Hide();
    ShowMessage(State().currentRunFile + kBreak + kBreak + error.description,
                Text(kEntryRefusalTitle), MessageIcon::Exclamation);
}

std::wstring DestinationOf(Direction direction, const std::wstring& source) {
    return direction == Direction::Encrypt ? source + L".zyr" : StripExtension(source);
}

// Returns false after the failure path's message, with the remaining entries untouched.
bool ProcessList(frmMain& main, ListBox& list, Direction direction) {
    frmProgress& progress = Forms().Get<frmProgress>();
    try {
        SetProgress(0);
        progress.ProgressBar().SetColor(direction == Direction::Encrypt ? RGB(255, 0, 0)
                                                                        : RGB(0, 128, 0));
        progress.SetCaption(
            Text(direction == Direction::Encrypt ? kEntryEncrypting : kEntryDecrypting));
        const PassPhrase passPhrase = PassPhrase::FromText(State().runPassPhrase.View());
        const int count = list.Count();
        for (int index = 0; index < count; ++index) {
            State().currentRunFile = list.Item(index);
            const std::wstring& source = State().currentRunFile;
            progress.ShowFile(GetFileName(source));
            const std::wstring destination = DestinationOf(direction, source);
            clsTwofish& cipher = main.EncryptTwofish();
            const auto done = direction == Direction::Encrypt
                                  ? cipher.EncryptFile(source, destination, passPhrase)
                                  : cipher.DecryptFile(source, destination, passPhrase);
            if (!done) {
                throw done.error();
            }
            // The output is complete under its final name by now (the cipher writes it aside and
            // moves it into place), so the source may go. A file that resists stays, silently.
            if (State().deleteOption == L"1") {
                ClearReadOnly(source);
                DestroyFile(source);
            }
            SetProgress(0);
        }
    } catch (const Error& error) {
        ReportFailure(error);
        return false;
    }
    return true;
}

void Run(frmMain& main, ListBox& list, Direction direction) {
    const bool completed = ProcessList(main, list, direction);
    list.Clear();
    if (completed) {
        State().runPassPhrase.Wipe();
        Forms().Get<frmProgress>().Hide();
    }
    ShowInTaskbar(main.Hwnd(), 0, false);
    if (State().runMode == RunMode::Interactive) {
        main.Show();
    } else if (completed && direction == Direction::Decrypt &&
               State().runMode == RunMode::FavouritesOnExit) {
        ShowMainWindow();
    }
}

} // namespace

void frmMain::Encrypt() { Run(*this, lstDateienEnc(), Direction::Encrypt); }

void frmMain::Decrypt() { Run(*this, lstDateienDec(), Direction::Decrypt); }

void frmMain::EncryptTwofish_Progress(std::int32_t percentage) {
    SetProgress(percentage);
    DoEvents();
}
