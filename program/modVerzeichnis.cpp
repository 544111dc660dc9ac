// CollectFiles on FindFirstFileW/FindNextFileW, and QueueFolder's two modes: the file work for a
// walk's thread, the favourites list's part for the interface thread.
#include "program/modVerzeichnis.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "base/WinHandles.h"
#include "core/common/FavouritesFile.h"
#include "core/common/LongPath_win.h"
#include "core/i18n/Entries.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modFileInUse.h"
#include "program/RefusalMessages.h"
#include "windows/favourites/frmFavoriten.h"

namespace {

constexpr std::wstring_view kSeparator = L"\\";
constexpr std::wstring_view kWorkingFolder = L"";

} // namespace

ListEntryIndex FavouritesIndex() {
    return ListEntryIndex(Forms().Get<frmFavoriten>().Entries());
}

std::expected<std::wstring, RelativePathError>
StorableEntry(std::expected<std::wstring, RelativePathError> entry) {
    // Stored in the ANSI code page, an entry it cannot hold would come back as another path.
    if (entry && !StorableAsFavourite(*entry)) {
        return std::unexpected(
            RelativePathError{0, "frmFavoriten.AddEntry", RelativePathFailure::NotStorable});
    }
    return entry;
}

std::int32_t CollectFiles(std::wstring_view folder, std::vector<std::wstring>& files,
                          std::stop_token stop) {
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
        if (stop.stop_requested()) {
            break;
        }
        const std::wstring name(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // A link can lead back into the tree being walked: it is listed but not followed.
            const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (name != L"." && name != L".." && !link) {
                found += CollectFiles(base + name, files, stop);
            }
        } else {
            files.push_back(base + name);
            ++found;
        }
    } while (::FindNextFileW(listing.get(), &entry));
    return found;
}

void QueueFolder(std::wstring_view folder, StoredFlag deleteOption, ItemSteps& steps,
                 std::stop_token stop) {
    std::vector<std::wstring> files;
    CollectFiles(folder, files, stop);
    if (files.empty()) {
        steps.push_back(ItemStep{ItemStep::Kind::FolderEmpty, ItemQueue::None, {}, {}});
        return;
    }
    ItemSteps none;
    ProgramItemFiles queries(deleteOption, none, stop);
    for (const std::wstring& file : files) {
        if (stop.stop_requested()) {
            return;
        }
        const ItemVerdict verdict = Classify(file, deleteOption, ItemSource::FolderWalk, queries);
        if (verdict.refusal) {
            steps.push_back(ItemStep{ItemStep::Kind::WalkRefusal, ItemQueue::None,
                                     verdict.refusal->reason, verdict.refusal->path});
            return;
        }
        if (verdict.queue != ItemQueue::None) {
            steps.push_back(ItemStep{ItemStep::Kind::Queue, verdict.queue, {}, file});
        }
    }
}

std::vector<FavouriteCandidate> FavouriteCandidates(std::wstring_view folder, bool relativeMode,
                                                    std::stop_token stop) {
    std::vector<std::wstring> files;
    CollectFiles(folder, files, stop);
    std::vector<FavouriteCandidate> candidates;
    candidates.reserve(files.size());
    for (std::wstring& file : files) {
        if (stop.stop_requested()) {
            break;
        }
        FavouriteCandidate candidate{std::move(file), {}, {}, {}, {}, {}};
        candidate.relative = MakeRelativePath(candidate.file, false, kWorkingFolder, kSeparator);
        candidate.entry = StorableEntry(
            relativeMode ? MakeRelativePath(candidate.file, true, kWorkingFolder, kSeparator)
                         : std::expected<std::wstring, RelativePathError>(candidate.file));
        candidate.fileKey = ListEntryKey(candidate.file);
        if (candidate.relative) {
            candidate.relativeKey = ListEntryKey(*candidate.relative);
        }
        if (candidate.entry) {
            candidate.entryKey = ListEntryKey(*candidate.entry);
        }
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

std::expected<void, RelativePathError>
AddFavourites(const std::vector<FavouriteCandidate>& candidates, ListEntryIndex& entries,
              const std::function<bool()>& proceed) {
    if (candidates.empty()) {
        ShowWithTaskbarButton(Text(kEntryFolderEmpty));
        return {};
    }
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    for (const FavouriteCandidate& candidate : candidates) {
        if (!candidate.relative) {
            return std::unexpected(candidate.relative.error());
        }
        if (entries.HoldsKey(candidate.fileKey) || entries.HoldsKey(candidate.relativeKey)) {
            ShowMessage(Text(kEntryAlreadyFavourite), RefusalTitle(), MessageIcon::Exclamation);
            if (!proceed()) {
                return {};
            }
            entries = FavouritesIndex();
            continue;
        }
        if (!candidate.entry) {
            return std::unexpected(candidate.entry.error());
        }
        favourites.AddEntry(*candidate.entry);
        entries.AddKey(candidate.entryKey);
    }
    return {};
}

std::int64_t ProgramItemFiles::FileLength(std::wstring_view path) {
    return ::FileLength(path);
}

bool ProgramItemFiles::FileExists(std::wstring_view path) {
    return ::FileExists(path);
}

bool ProgramItemFiles::FolderExists(std::wstring_view path) {
    return ::FolderExists(path);
}

bool ProgramItemFiles::FileInUse(std::wstring_view path) {
    return ::FileInUse(path);
}

void ProgramItemFiles::QueueFolder(std::wstring_view folder) {
    ::QueueFolder(folder, m_deleteOption, m_steps, m_stop);
}
