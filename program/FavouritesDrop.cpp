// The drop on the favourites list, item by item; a duplicate or a failure ends the drop, and the
// entries added before it stay. The folders' walks and the paths' forms are made on a walk's
// thread; the duplicate tests and the list are this thread's.
#include "program/FavouritesDrop.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/common/PathText.h"
#include "core/common/modRelativePaths.h"
#include "core/i18n/Entries.h"
#include "core/i18n/RelativePathText.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "parts/services/modListBox.h"
#include "program/RefusalMessages.h"
#include "program/Runs.h"
#include "program/Walk.h"
#include "program/modVerzeichnis.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"

#include <array>
#include <expected>
#include <optional>

namespace {

constexpr std::wstring_view kSeparator = L"\\";
constexpr std::wstring_view kWorkingFolder = L"";

using PathForm = std::expected<std::wstring, RelativePathError>;

// One dropped item as the walk's thread found it.
struct DroppedFavourite {
    std::wstring item;
    bool folder = false;
    // A folder's files.
    std::vector<FavouriteCandidate> files;
    // A file and its container are one favourite: the item, its container name and its name
    // without the extension, and the relative form of each.
    std::array<std::wstring, 3> forms;
    std::array<PathForm, 3> relativeForms;
    // The list's keys of both.
    std::array<std::string, 3> formKeys;
    std::array<std::string, 3> relativeKeys;
    // What the list stores for a file.
    PathForm entry;
};

DroppedFavourite Prepare(const std::wstring& item, bool relativeMode, std::stop_token stop) {
    DroppedFavourite dropped{item, FolderExists(item), {}, {}, {}, {}, {}, item};
    if (dropped.folder) {
        dropped.files = FavouriteCandidates(item, relativeMode, stop);
    }
    dropped.forms = {item + L".zyr", item, StripExtension(item)};
    for (std::size_t i = 0; i < dropped.forms.size(); ++i) {
        dropped.relativeForms[i] =
            MakeRelativePath(dropped.forms[i], false, kWorkingFolder, kSeparator);
        dropped.formKeys[i] = ListEntryKey(dropped.forms[i]);
        if (dropped.relativeForms[i]) {
            dropped.relativeKeys[i] = ListEntryKey(*dropped.relativeForms[i]);
        }
    }
    if (relativeMode) {
        dropped.entry = MakeRelativePath(item, true, kWorkingFolder, kSeparator);
    }
    dropped.entry = StorableEntry(std::move(dropped.entry));
    return dropped;
}

std::expected<bool, RelativePathError> IsDuplicate(const DroppedFavourite& dropped,
                                                   const ListEntryIndex& listed) {
    for (const std::string& key : dropped.formKeys) {
        if (listed.HoldsKey(key)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < dropped.relativeForms.size(); ++i) {
        if (!dropped.relativeForms[i]) {
            return std::unexpected(dropped.relativeForms[i].error());
        }
        if (listed.HoldsKey(dropped.relativeKeys[i])) {
            return true;
        }
    }
    return false;
}

enum class Handled { Next, EndOfDrop };

// `listed` knows the list's entries, those added by this drop too.
std::expected<Handled, RelativePathError> DropOne(const DroppedFavourite& dropped,
                                                  ListEntryIndex& listed, const Walk& walk) {
    const auto proceed = [&walk] { return !walk.Stopped(); };
    if (dropped.folder) {
        if (auto added = AddFavourites(dropped.files, listed, proceed); !added) {
            return std::unexpected(added.error());
        }
        if (walk.Stopped()) {
            return Handled::EndOfDrop;
        }
    }
    const auto duplicate = IsDuplicate(dropped, listed);
    if (!duplicate) {
        return std::unexpected(duplicate.error());
    }
    if (*duplicate) {
        ShowMessage(Text(kEntryAlreadyFavourite), RefusalTitle(), MessageIcon::Exclamation);
        return Handled::EndOfDrop;
    }
    if (dropped.folder) {
        return Handled::Next;
    }
    if (!dropped.entry) {
        return std::unexpected(dropped.entry.error());
    }
    Forms().Get<frmFavoriten>().AddEntry(*dropped.entry);
    listed.Add(*dropped.entry);
    return Handled::Next;
}

} // namespace

void DropFavourites(const std::vector<std::wstring>& paths) {
    Runs& runs = ProgramRuns();
    if (runs.Busy()) {
        return;
    }
    Walk walk(runs);
    const bool relativeMode = State().favouritesPathMode == L"1";
    std::vector<DroppedFavourite> dropped;
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    const unsigned changes = favourites.Changes();
    const std::vector<std::wstring> entries = favourites.Entries();
    std::optional<ListEntryIndex> listed;
    const bool walked = walk.OffThread([&](std::stop_token stop) {
        listed.emplace(entries);
        for (const std::wstring& path : paths) {
            if (stop.stop_requested()) {
                break;
            }
            dropped.push_back(Prepare(path, relativeMode, stop));
        }
    });
    if (!walked) {
        return;
    }
    // Changed by hand meanwhile: the index is made again from the list as it is now.
    if (favourites.Changes() != changes) {
        listed = FavouritesIndex();
    }
    for (const DroppedFavourite& item : dropped) {
        const auto handled = DropOne(item, *listed, walk);
        if (!handled) {
            ShowMessage(RelativePathText(handled.error(), State().texts), RefusalTitle(),
                        MessageIcon::Exclamation);
            break;
        }
        if (*handled == Handled::EndOfDrop) {
            break;
        }
    }
    if (favourites.Count() > 0) {
        Forms().Get<frmMain>().EnableFavouriteRuns(true);
    }
}
