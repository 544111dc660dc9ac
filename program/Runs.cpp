// The encryption and decryption runs over the run lists, with the progress window. The work runs on
// the job's threads, several files at once; this thread raises its events in list order and handles
// every other event meanwhile, so the program answers at once at any point of a run while nothing
// can start a second one. The progress window shows the earliest file not yet finished and its
// percentage, as a run one by one would.
#include "program/Runs.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "core/common/PathText.h"
#include "core/i18n/Entries.h"
#include "core/runs/RunFailure.h"
#include "core/state/AppState.h"
#include "parts/services/modDestroyFile.h"
#include "parts/services/modFormInTaskbar.h"
#include "program/RefusalMessages.h"
#include "windows/dropzone/frmMain.h"
#include "windows/progress/frmProgress.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// A processed original goes, a read-only one as well; one that resists stays where it is, without
// a message. Runs on a worker of the run, one source at a time and in list order.
void DestroySource(const std::wstring& source, const FileIdentity& processed) {
    static_cast<void>(DestroyFile(source, processed));
}

// What the run's failure path reports: the file, an empty line, the failure's text.
void ReportFailure(const std::wstring& file, const std::wstring& failure) {
    Forms().Get<frmProgress>().Hide();
    ShowMessage(file + kBreak + failure, RefusalTitle(), MessageIcon::Exclamation);
}

} // namespace

Runs::Runs() : m_wake(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void Runs::Encrypt(const SecureText& passPhrase) {
    Run(m_lstDateienEnc, RunDirection::Encrypt, passPhrase);
}

void Runs::Decrypt(const SecureText& passPhrase) {
    Run(m_lstDateienDec, RunDirection::Decrypt, passPhrase);
}

bool Runs::ExitAfterCurrentFile(HWND window, UINT message) {
    if (!Busy()) {
        return false;
    }
    if (m_job != nullptr) {
        m_job->StopAfterCurrentFile();
    }
    if (m_walks > 0) {
        m_walkStop.request_stop();
    }
    m_exitWindow = window;
    m_exitMessage = message;
    return true;
}

void Runs::FinishCurrentFileNow() {
    if (m_walks > 0) {
        // A walk changes no file: it needs no waiting for.
        m_walkStop.request_stop();
    }
    if (m_job != nullptr) {
        m_job->StopAfterCurrentFile();
        m_job->Wait();
    }
}

void Runs::ExitIfChosen() {
    if (!Busy() && m_exitWindow != nullptr) {
        // Exit was chosen meanwhile: the program ends now that nothing is half done.
        ::PostMessageW(m_exitWindow, m_exitMessage, 0, 0);
        m_exitWindow = nullptr;
    }
}

void Runs::EncryptTwofish_Progress(std::int32_t percentage) {
    SetProgress(percentage);
    if (onProgress) {
        onProgress(percentage);
    }
}

void Runs::Handle(const RunEvent& event, const std::vector<std::wstring>& entries) {
    switch (event.kind) {
    case RunEvent::Kind::FileStarted:
        Forms().Get<frmProgress>().ShowFile(
            GetFileName(entries.at(static_cast<std::size_t>(event.index))));
        break;
    case RunEvent::Kind::Progress:
        EncryptTwofish_Progress(event.percentage);
        break;
    case RunEvent::Kind::FileFinished:
        SetProgress(0);
        break;
    case RunEvent::Kind::Failed:
        break;
    }
}

bool Runs::Follow(RunJob& job, const std::vector<std::wstring>& entries, RunEvent& failure) {
    bool completed = true;
    bool quitting = false;
    for (;;) {
        for (const RunEvent& event : job.TakeEvents()) {
            if (event.kind == RunEvent::Kind::Failed) {
                failure = event;
                completed = false;
            } else {
                Handle(event, entries);
            }
        }
        if (job.Ended()) {
            return completed;
        }
        WaitHandlingEvents(m_wake.get(), INFINITE, quitting);
    }
}

void Runs::Run(RunList& list, RunDirection direction, const SecureText& passPhrase) {
    if (Busy()) {
        return;
    }
    const bool encrypt = direction == RunDirection::Encrypt;
    // The entries as they stand now; the delete option as it stands now applies to the whole run.
    const std::vector<std::wstring> entries = list.Entries();
    bool completed = true;
    std::wstring failedFile;
    std::wstring failure;
    try {
        SetProgress(0);
        frmProgress& progress = Forms().Get<frmProgress>();
        progress.ProgressBar().SetColor(encrypt ? RGB(255, 0, 0) : RGB(0, 128, 0));
        progress.SetCaption(Text(encrypt ? kEntryEncrypting : kEntryDecrypting));
        if (!entries.empty()) {
            RunPlan plan;
            plan.direction = direction;
            plan.sources = entries;
            plan.destroySources = State().deleteOption == StoredFlag::On;
            plan.destroy = [this](const std::wstring& source, const FileIdentity& processed) {
                DestroySource(source, processed);
                if (afterSourceDestroyed) {
                    afterSourceDestroyed(source);
                }
            };
            plan.afterOutputWritten = afterOutputWritten;
            plan.workers = workers;
            RunJob job(std::move(plan), PassPhrase::FromText(passPhrase.View()),
                       [wake = m_wake.get()] { ::SetEvent(wake); });
            m_job = &job;
            struct Release {
                RunJob*& job;
                ~Release() { job = nullptr; }
            } release{m_job};
            job.Start();
            RunEvent failed;
            completed = Follow(job, entries, failed);
            if (!completed) {
                failedFile = entries.at(static_cast<std::size_t>(failed.index));
                failure = RunFailureText(failed.error, State().texts);
            }
        }
    } catch (...) {
        completed = false;
        failure = DescriptionOf(std::current_exception());
    }

    const bool exiting = m_exitWindow != nullptr;
    list.Clear();
    if (completed) {
        Forms().Get<frmProgress>().Hide();
    } else {
        ReportFailure(failedFile, failure);
    }
    frmMain& main = Forms().Get<frmMain>();
    ShowInTaskbar(main.Hwnd(), 0, false);
    if (exiting) {
        ExitIfChosen();
    } else if (State().runMode == RunMode::Interactive) {
        main.Show();
    } else if (completed && !encrypt && State().runMode == RunMode::FavouritesOnExit) {
        ShowMainWindow();
    }
}

Runs& ProgramRuns() {
    static Runs runs;
    return runs;
}
