// One thing the classification decided for an item, kept in order on a walk's thread and carried
// out afterwards on the interface thread.
#pragma once

#include "core/rules/Classify.h"

#include <string>
#include <vector>

struct ItemStep {
    enum class Kind {
        Queue,       // `path` goes to the run list `queue`
        Refusal,     // the item itself was refused
        WalkRefusal, // a file of a folder's walk was refused: the walk ended there
        FolderEmpty, // a walked folder holds no file
    };
    Kind kind = Kind::Queue;
    ItemQueue queue = ItemQueue::None;
    RefusalReason reason = RefusalReason::EmptyFile;
    // The queued path, or the path the refusal names.
    std::wstring path;
};
using ItemSteps = std::vector<ItemStep>;
