// Folder walking: every file below a folder, at any depth, collected and handed on one by one, and
// the file queries that the classification of each item asks (a folder among the items is walked
// again). The walk runs on a walk's thread (Walk); what it found is carried out on the interface
// thread.
#pragma once

#include "core/common/modRelativePaths.h"
#include "parts/services/modListBox.h"
#include "program/ItemStep.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// The platform's file queries, the in-use test and QueueFolder in queue mode, asked on a walk's
// thread: a folder's walk adds its steps to `steps`.
class ProgramItemFiles final : public ItemFiles {
  public:
    ProgramItemFiles(StoredFlag deleteOption, ItemSteps& steps, std::stop_token stop)
        : m_deleteOption(deleteOption), m_steps(steps), m_stop(std::move(stop)) {}

    std::int64_t FileLength(std::wstring_view path) override;
    bool FileExists(std::wstring_view path) override;
    bool FolderExists(std::wstring_view path) override;
    bool FileInUse(std::wstring_view path) override;
    void QueueFolder(std::wstring_view folder) override;

  private:
    StoredFlag m_deleteOption;
    ItemSteps& m_steps;
    std::stop_token m_stop;
};

// Modes of QueueFolder.
inline constexpr std::int16_t kQueueMode = 0;
inline constexpr std::int16_t kFavouritesMode = -1;

// Appends every file below the folder to the list, depth first in the platform's listing order,
// and returns how many it found. Links to folders (junctions, symbolic links) are not followed.
// Once `stop` is requested it ends early with what it has.
std::int32_t CollectFiles(std::wstring_view folder, std::vector<std::wstring>& files,
                          std::stop_token stop = {});

// Queue mode: each file is tested as the delete option says and becomes a step for a run list;
// the first refusal is the walk's last step. A folder without files is one step that says so.
void QueueFolder(std::wstring_view folder, StoredFlag deleteOption, ItemSteps& steps,
                 std::stop_token stop);

// A file of a folder walked in favourites mode, made ready on the walk's thread: its relative
// form for the duplicate test, the form the list stores it in, and the list's keys of the three.
struct FavouriteCandidate {
    std::wstring file;
    std::expected<std::wstring, RelativePathError> relative;
    std::expected<std::wstring, RelativePathError> entry;
    std::string fileKey;
    std::string relativeKey;
    std::string entryKey;
};

// Favourites mode: the folder's files with their forms; relative entries when `relativeMode`. An
// entry the favourites file cannot store is its error.
std::vector<FavouriteCandidate> FavouriteCandidates(std::wstring_view folder, bool relativeMode,
                                                    std::stop_token stop);

// Favourites mode on the interface thread: each candidate not yet a favourite (by its path or its
// relative form, as `listed` knows the list) is added to the favourites list and to `listed`; one
// already there says so and is skipped; a file without its forms ends the walk with the error. No
// candidates: the folder's message. False from `proceed` after a message ends the walk without an
// error.
std::expected<void, RelativePathError>
AddFavourites(const std::vector<FavouriteCandidate>& candidates, ListEntryIndex& listed,
              const std::function<bool()>& proceed);

// The favourites' entries for the duplicate tests, read again after a message, during which the
// list could be changed by hand.
ListEntryIndex FavouritesIndex();

// The entry as the favourites file can store it: refused when the file's code page cannot hold it,
// and a form that could not be made stays its error.
std::expected<std::wstring, RelativePathError>
StorableEntry(std::expected<std::wstring, RelativePathError> entry);
