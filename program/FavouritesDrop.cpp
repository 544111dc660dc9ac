// The drop on the favourites list, item by item; a duplicate or a failure ends the drop, and the
// entries added before it stay.
#include "program/FavouritesDrop.h"

#include "base/FormRegistry.h"
#include "base/MessageBox.h"
#include "core/common/PathText.h"
#include "core/common/modRelativePaths.h"
#include "core/i18n/Entries.h"
#include "core/i18n/RelativePathText.h"
#include "core/state/AppState.h"
#include "parts/services/modAllgemein.h"
#include "program/ItemTests.h"
#include "program/Runs.h"
#include "program/modVerzeichnis.h"
#include "windows/dropzone/frmMain.h"
#include "windows/favourites/frmFavoriten.h"

#include <array>
#include <expected>

namespace {

constexpr std::wstring_view kSeparator = L"\\";
constexpr std::wstring_view kWorkingFolder = L"";

enum class Handled { Next, EndOfDrop };

// A file and its container are one favourite: the item, its container name and its name without
// the extension are looked for, each also in its relative form.
std::expected<bool, RelativePathError> IsDuplicate(const std::wstring& item) {
    frmFavoriten& favourites = Forms().Get<frmFavoriten>();
    const std::array<std::wstring, 3> forms = {item + L".zyr", item, StripExtension(item)};
    for (const std::wstring& form : forms) {
        if (favourites.Holds(form)) {
            return true;
        }
    }
    for (const std::wstring& form : forms) {
        const auto relative = MakeRelativePath(form, false, kWorkingFolder, kSeparator);
        if (!relative) {
            return std::unexpected(relative.error());
        }
        if (favourites.Holds(*relative)) {
            return true;
        }
    }
    return false;
}

std::expected<Handled, RelativePathError> DropOne(const std::wstring& item) {
    const bool folder = FolderExists(item);
    if (folder) {
        if (auto walked = QueueFolder(item, kFavouritesMode); !walked) {
            return std::unexpected(walked.error());
        }
    }
    const auto duplicate = IsDuplicate(item);
    if (!duplicate) {
        return std::unexpected(duplicate.error());
    }
    if (*duplicate) {
        ShowMessage(Text(kEntryAlreadyFavourite), RefusalTitle(), MessageIcon::Exclamation);
        return Handled::EndOfDrop;
    }
    if (folder) {
        return Handled::Next;
    }
    std::wstring entry = item;
    if (State().favouritesPathMode == L"1") {
        const auto relative = MakeRelativePath(item, true, kWorkingFolder, kSeparator);
        if (!relative) {
            return std::unexpected(relative.error());
        }
        entry = *relative;
    }
    if (auto added = AddStorableFavourite(entry); !added) {
        return std::unexpected(added.error());
    }
    return Handled::Next;
}

} // namespace

void DropFavourites(const std::vector<std::wstring>& paths) {
    if (ProgramRuns().Running()) {
        return;
    }
    for (const std::wstring& path : paths) {
        const auto handled = DropOne(path);
        if (!handled) {
            ShowMessage(RelativePathText(handled.error(), State().texts), RefusalTitle(),
                        MessageIcon::Exclamation);
            break;
        }
        if (*handled == Handled::EndOfDrop) {
            break;
        }
    }
    if (Forms().Get<frmFavoriten>().Count() > 0) {
        Forms().Get<frmMain>().EnableFavouriteRuns(true);
    }
}
