// One item's work, the same whether items go one by one or several at once: processed, read back
// and its source destroyed as the settings say, with the failure's report kept for the caller to
// write in the items' order. With several at once an item's output may land in a group with
// others' (core/files/OutputLanding.h): the processing and the end are then two steps, and the
// item's end comes once its output has landed.
#pragma once

#include "cli/Run.h"
#include "core/crypto/Sha256.h"
#include "core/files/HeldSource.h"
#include "core/files/OutputLanding.h"

#include <functional>
#include <optional>
#include <string>

class clsTwofish;

struct ItemOutcome {
    bool done = false;
    std::string problem; // the report of a failure, after the item's name
    int exitCode = 0;
};

// What an item keeps from its processing to its end, when its source is to be destroyed: the
// source held from before the cipher opened it, and the digest of the plain data processed.
struct ItemWork {
    std::optional<HeldSource> held;
    Sha256 digest;
};

// Processes the item with the cipher as it is set (its output committed, or handed over to land);
// the failure's outcome, or nothing once the output is committed or handed over.
std::optional<ItemOutcome> ProcessSource(clsTwofish& cipher, const Item& item,
                                         const PassPhrase& passPhrase, const RunSettings& settings,
                                         ItemWork& work);

// The item's end, its output in place: `landing` when it landed with others, empty when it
// committed itself (its folder is then flushed here if the source is to go). `written` is called
// first, before the output is read back.
ItemOutcome EndItem(clsTwofish& cipher, const Item& item, const PassPhrase& passPhrase,
                    const RunSettings& settings, ItemWork& work,
                    const std::optional<Landing>& landing, const std::function<void()>& written);

// Both steps, the output committing itself.
ItemOutcome ProcessItem(clsTwofish& cipher, const Item& item, const PassPhrase& passPhrase,
                        const RunSettings& settings, const std::function<void()>& written);

void AddOutcome(RunResult& result, const Item& item, const ItemOutcome& outcome);
