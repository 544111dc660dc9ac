// The classification's questions answered by the program's file queries and folder walk, the
// message texts of the refusals, and the run lists an accepted item goes to.
#pragma once

#include "batch/Classify.h"

#include <cstdint>
#include <string>
#include <string_view>

// The platform's file queries, the in-use test and QueueFolder in queue mode.
class ProgramItemFiles final : public ItemFiles {
  public:
    std::int64_t FileLength(std::wstring_view path) override;
    bool FileExists(std::wstring_view path) override;
    bool FolderExists(std::wstring_view path) override;
    bool FileInUse(std::wstring_view path) override;
    void QueueFolder(std::wstring_view folder) override;
};

// The message of a refusal, from the string table.
std::wstring RefusalText(const ItemRefusal& refusal);

// Title of every refusal message.
std::wstring RefusalTitle();

// Appends the item to the run list the verdict names, if any.
void QueueItem(std::wstring_view item, ItemQueue queue);
