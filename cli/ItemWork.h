// One item's work, the same whether items go one by one or several at once: processed, read back
// and its source destroyed as the settings say, with the failure's report kept for the caller to
// write in the items' order.
#pragma once

#include "cli/Run.h"

#include <functional>
#include <string>

class clsTwofish;

struct ItemOutcome {
    bool done = false;
    std::string problem; // the report of a failure, after the item's name
    int exitCode = 0;
};

// `written` is called once the output is in place, before it is read back.
ItemOutcome ProcessItem(clsTwofish& cipher, const Item& item, const PassPhrase& passPhrase,
                        const RunSettings& settings, const std::function<void()>& written);

void AddOutcome(RunResult& result, const Item& item, const ItemOutcome& outcome);
