// The classification's questions answered by the program's file queries and folder walk, the
// message texts of the refusals, and the run lists an accepted item goes to.
#pragma once

#include "core/rules/Classify.h"
#include "program/ItemSteps.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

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

// Between the file a message names and what it says of it: an empty line.
inline constexpr const wchar_t* kBreak = L"\r\n\r\n";

// The message of a refusal, from the string table.
std::wstring RefusalText(const ItemRefusal& refusal);

// Title of every refusal message.
std::wstring RefusalTitle();

// A refusal's message shown while the drop zone briefly has a taskbar button, so that it can be
// found.
void ShowWithTaskbarButton(const std::wstring& text);

// Appends the item to the run list the verdict names, if any.
void QueueItem(std::wstring_view item, ItemQueue queue);
