// SubMain: previous instance, system refusal, settings and language, then the command-line road.
#include "program/SubMain.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/WinHandles.h"
#include "core/common/CommandLine.h"
#include "core/common/OperatingSystem.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/menus/modODMenus.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modTray.h"
#include "program/ApplyTexts.h"
#include "program/ConnectWindows.h"
#include "program/FavouritesRuns.h"
#include "program/ItemSteps.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "windows/chooser/frmSpracheinstellung.h"
#include "windows/dropzone/frmMain.h"
#include "windows/keys/OnScreenKeyboard.h"
#include "windows/keys/frmKey.h"
#include "windows/keys/frmKeyDirect.h"
#include "windows/settings/frmSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The process terminates with exit code 0: no window is closed, no setting is written.
[[noreturn]] void EndAtOnce() {
    ::ExitProcess(0);
}

// Every instance holds the mutex for its whole life, so a later start can tell it is not alone.
bool AnotherInstanceRunning() {
    static UniqueKernelHandle instanceMutex;
    if (!instanceMutex) {
        instanceMutex.reset(::CreateMutexW(nullptr, FALSE, L"Murvello.ZYR.Instance"));
        return instanceMutex && ::GetLastError() == ERROR_ALREADY_EXISTS;
    }
    return false;
}

void LoadConfiguredLanguage() {
    LoadLanguage(State().texts, ProgramFolder() / (State().languageName + L".lng"));
    ApplyTexts();
}

// What confirming the language chooser leads to. Wired once: the second start-up runs from inside
// the first-start hook and must not replace the handler it is running in.
void WireLanguageChooser(std::wstring_view argumentText) {
    frmSpracheinstellung& chooser = Forms().Get<frmSpracheinstellung>();
    if (chooser.onFirstStartConfirmed) {
        return;
    }
    chooser.onDetachMenuDrawing = [] {
        frmMain& main = Forms().Get<frmMain>();
        if (main.IsLoaded()) {
            DetachMenuDrawing(main.Hwnd());
        }
    };
    chooser.onFirstStartConfirmed = [arguments = std::wstring(argumentText)] {
        const std::wstring again = arguments;
        SubMain(again);
        // The drop zone was loaded (and its menus detached) before this run, which does not load
        // it again: without this its menu would be left to the system, without its pictures.
        frmMain& main = Forms().Get<frmMain>();
        if (main.IsLoaded()) {
            AttachMenuDrawing(main.Hwnd(), true);
            main.GetMenuIcons();
        }
    };
    chooser.onLanguageConfirmed = [] {
        ApplyTexts();
        ShowHotRegionStatus();
        frmMain& main = Forms().Get<frmMain>();
        AttachMenuDrawing(main.Hwnd(), true);
        main.GetMenuIcons();
    };
}

// A command-line start opens one key dialog; the program ends when it closes. Queued containers
// take precedence: the encryption list is not processed in that start.
void OpenKeyDialogs() {
    if (ProgramRuns().lstDateienDec().Count() > 0) {
        Forms().Get<frmKeyDirect>().Show();
    } else {
        Forms().Get<frmKey>().Show();
    }
}

} // namespace

std::wstring_view ArgumentTextOf(std::wstring_view commandLine) {
    std::size_t position = 0;
    if (!commandLine.empty() && commandLine.front() == L'"') {
        const std::size_t closing = commandLine.find(L'"', 1);
        position = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
    } else {
        position = commandLine.find_first_of(L" \t");
        if (position == std::wstring_view::npos) {
            position = commandLine.size();
        }
    }
    while (position < commandLine.size() &&
           (commandLine[position] == L' ' || commandLine[position] == L'\t')) {
        ++position;
    }
    return commandLine.substr(position);
}

CommandLineOutcome QueueCommandLine(std::wstring_view argumentText) {
    std::vector<ItemToClassify> items;
    for (std::wstring& item : SplitArguments(argumentText)) {
        items.push_back(ItemToClassify{std::move(item), {}});
    }
    const StoredFlag deleteOption = State().deleteOption;
    Walk walk;
    ItemSteps steps;
    const bool walked = walk.OffThread([&](std::stop_token stop) {
        steps = ClassifyItems(items, ItemSource::CommandLine, deleteOption, stop);
    });
    if (!walked) {
        return CommandLineOutcome::NothingQueued;
    }
    if (!CarryOut(steps, ItemSource::CommandLine, walk)) {
        return walk.Stopped() ? CommandLineOutcome::NothingQueued : CommandLineOutcome::Refused;
    }
    Runs& runs = ProgramRuns();
    if (runs.lstDateienDec().Count() > 0 || runs.lstDateienEnc().Count() > 0) {
        return CommandLineOutcome::Queued;
    }
    return CommandLineOutcome::NothingQueued;
}

void SubMain(std::wstring_view argumentText) {
    AppState& state = State();
    if (AnotherInstanceRunning() && argumentText.empty()) {
        EndAtOnce();
    }
    ConnectWindows();

    state.keyboardPath = OnScreenKeyboardPath();

    const Detection detection = DetectOperatingSystem();
    if (detection.failure == DetectionFailure::VersionQueryFailed) {
        ShowMessage(kDetectionFailedText, kSystemMessageTitle, MessageIcon::Error);
    }
    state.osName = OperatingSystemName(detection.osClass);
    if (detection.osClass < kFirstSupportedClass) {
        ShowMessage(UnsupportedSystemText(detection.osClass), kSystemMessageTitle,
                    MessageIcon::Error);
        EndAtOnce();
    }

    state.favouritesPathMode = ReadText(Setting::Pfad);
    state.languageName = ReadText(Setting::Sprache);
    WireLanguageChooser(argumentText);
    if (state.languageName.empty()) {
        // Nothing else happens in this run: confirming a language runs the start-up again.
        state.firstStart = 1;
        Forms().Get<frmSpracheinstellung>().Show();
        return;
    }
    state.firstStart = 0;

    LoadConfiguredLanguage();
    state.deleteOption = ReadFlag(Setting::Delete);

    if (!argumentText.empty()) {
        state.runMode = RunMode::CommandLine;
        if (QueueCommandLine(argumentText) != CommandLineOutcome::Queued) {
            EndAtOnce();
        }
        LoadConfiguredLanguage();
        OpenKeyDialogs();
        return;
    }

    state.runMode = RunMode::Interactive;
    frmMain& main = Forms().Get<frmMain>();
    SetTrayIcon(true, main.Hwnd(), main.imgIcon());
    const bool keyboard = OnScreenKeyboardAvailable();
    Forms().Get<frmKey>().ShowKeyboardButton(keyboard);
    Forms().Get<frmKeyDirect>().ShowKeyboardButton(keyboard);
    state.autostartMarker = ReadFlag(Setting::Autostart) == StoredFlag::On;
    if (state.autostartMarker) {
        StartWithFavourites();
    } else {
        ShowMainWindow();
    }
}
