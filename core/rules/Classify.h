// The classification of one item: refused, a folder to walk, a container to decrypt or a file to
// encrypt. The file system is asked through ItemFiles, so the rule runs natively against a fake.
#pragma once

#include "core/settings/SettingsSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the classification asks of the file system, and the folder walk it hands a folder to.
class ItemFiles {
  public:
    virtual ~ItemFiles() = default;
    // Size in bytes; 0 for a folder; -1 when it cannot be read (a missing path).
    virtual std::int64_t FileLength(std::wstring_view path) = 0;
    // True for existing files and folders.
    virtual bool FileExists(std::wstring_view path) = 0;
    virtual bool FolderExists(std::wstring_view path) = 0;
    // True when another process holds the file open without sharing.
    virtual bool FileInUse(std::wstring_view path) = 0;
    // Queues the files below the folder; a refusal inside it is the walk's own business.
    virtual void QueueFolder(std::wstring_view folder) = 0;
};

// Where an item comes from. The three differ only around folders:
// - CommandLine tests the item for emptiness and use before walking it, and walks before the
//   existing-output tests;
// - DropZone walks a dropped folder first, then tests the folder item like any other;
// - FolderWalk is a file of a walk's listing: it is never walked, and it is queued for
//   encryption without being asked again whether it is a folder;
// - Favourite is the file a favourites run chose for an entry: tested like a dropped item, but a
//   folder is never walked (the run queues the entry itself instead).
enum class ItemSource { CommandLine, DropZone, FolderWalk, Favourite };

enum class RefusalReason { EmptyFile, FileInUse, OutputExists };

struct ItemRefusal {
    RefusalReason reason;
    // The item for an empty or used file; the output that already exists otherwise.
    std::wstring path;
};

enum class ItemQueue { None, Decryption, Encryption };

struct ItemVerdict {
    std::optional<ItemRefusal> refusal;
    ItemQueue queue = ItemQueue::None;
    // The item was a folder when it was queued (never asked of a FolderWalk file).
    bool folder = false;
};

// Runs the tests in the source's order and says what becomes of the item; a folder has been
// handed to files.QueueFolder when it returns. The delete option is read at each test, after any
// walk: the walk lets events run, and the settings window may change the option meanwhile.
ItemVerdict Classify(std::wstring_view item, const StoredFlag& deleteOption, ItemSource source,
                     ItemFiles& files);
