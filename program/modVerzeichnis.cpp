// CollectFiles on FindFirstFileW/FindNextFileW, and QueueFolder's queue mode.
#include "program/modVerzeichnis.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/MessageLoop.h"
#include "base/WinHandles.h"
#include "core/common/FavouritesFile.h"
#include "core/common/LongPath_win.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/services/modFormInTaskbar.h"
#include "parts/services/modListBox.h"
#include "program/ItemTests.h"
#include "program/Runs.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"

#include <optional>

namespace {

// A message shown while the main window briefly has a taskbar button, so it can be found.
void ShowWithTaskbarButton(std::wstring_view text) {
    const HWND main = Forms().Get<frmMain>().Hwnd();
    ShowInTaskbar(main, -1, false);
    ShowMessage(text, RefusalTitle(), MessageIcon::Exclamation);
    ShowInTaskbar(main, 0, false);
}

// False when the file was refused: the message is shown and both lists are empty.
bool QueueFile(const std::wstring& file) {
    ProgramItemFiles files;
    const ItemVerdict verdict = Classify(file, State().deleteOption, ItemSource::FolderWalk, files);
    Runs& runs = ProgramRuns();
    if (verdict.refusal) {
        ShowWithTaskbarButton(RefusalText(*verdict.refusal));
        runs.lstDateienDec().Clear();
        runs.lstDateienEnc().Clear();
        return false;
    }
    QueueItem(file, verdict.queue);
    return true;
}

// A folder's files on their way into the favourites list: the list's entries, for the duplicate
// tests of thousands of files, and the list not drawing itself meanwhile.
struct FavouritesWalk {
    ListEntryIndex entries{Forms().Get<frmFavoriten>().Entries()};
    std::optional<DrawingPaused> paused{std::in_place, Forms().Get<frmFavoriten>().lstFavoriten()};
};

std::expected<void, RelativePathError> AddFavourite(const std::wstring& file,
                                                    FavouritesWalk& walk) {
    const auto relative = MakeRelativePath(file, false, L"", L"\\");
    if (!relative) {
        return std::unexpected(relative.error());
    }
    if (walk.entries.Holds(file) || walk.entries.Holds(*relative)) {
        walk.paused.reset();
        ShowMessage(Text(kEntryAlreadyFavourite), RefusalTitle(), MessageIcon::Exclamation);
        // While the message was shown the list could be changed by hand.
        walk.entries = ListEntryIndex(Forms().Get<frmFavoriten>().Entries());
        walk.paused.emplace(Forms().Get<frmFavoriten>().lstFavoriten());
        return {};
    }
    std::wstring entry = file;
    if (State().favouritesPathMode == L"1") {
        const auto sameDrive = MakeRelativePath(file, true, L"", L"\\");
        if (!sameDrive) {
            return std::unexpected(sameDrive.error());
        }
        entry = *sameDrive;
    }
    auto added = AddStorableFavourite(entry);
    if (added) {
        walk.entries.Add(entry);
    }
    return added;
}

} // namespace

std::expected<void, RelativePathError> AddStorableFavourite(std::wstring_view entry) {
    // Stored in the ANSI code page, an entry it cannot hold would come back as another path.
    if (!StorableAsFavourite(entry)) {
        return std::unexpected(
            RelativePathError{0, "frmFavoriten.AddEntry", RelativePathFailure::NotStorable});
    }
    Forms().Get<frmFavoriten>().AddEntry(entry);
    return {};
}

std::int32_t CollectFiles(std::wstring_view folder, std::vector<std::wstring>& files) {
    DoEvents();
    std::wstring base(folder);
    if (base.empty() || base.back() != L'\\') {
        base += L'\\';
    }
    WIN32_FIND_DATAW entry{};
    // The long form lists folders deeper than 260 characters; the files keep the form they were
    // named in, which is the one their messages show.
    const UniqueFind listing(::FindFirstFileW((LongPath(base) + L"*.*").c_str(), &entry));
    if (!listing) {
        return 0;
    }
    std::int32_t found = 0;
    do {
        const std::wstring name(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // A link can lead back into the tree being walked: it is listed but not followed.
            const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (name != L"." && name != L".." && !link) {
                found += CollectFiles(base + name, files);
            }
        } else {
            files.push_back(base + name);
            ++found;
        }
    } while (::FindNextFileW(listing.get(), &entry));
    return found;
}

std::expected<void, RelativePathError> QueueFolder(std::wstring_view folder, std::int16_t mode) {
    DoEvents();
    std::vector<std::wstring> files;
    {
        const WaitPointer wait;
        CollectFiles(folder, files);
    }
    DoEvents();
    if (files.empty()) {
        ShowWithTaskbarButton(Text(kEntryFolderEmpty));
        return {};
    }
    std::optional<FavouritesWalk> favourites;
    if (mode == kFavouritesMode) {
        favourites.emplace();
    }
    for (const std::wstring& file : files) {
        if (mode == kQueueMode) {
            if (!QueueFile(file)) {
                return {};
            }
        } else if (mode == kFavouritesMode) {
            if (auto added = AddFavourite(file, *favourites); !added) {
                return added;
            }
        }
    }
    return {};
}
