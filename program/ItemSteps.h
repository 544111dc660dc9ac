// The classification of many items off the interface thread: what ClassifyItem and QueueFolder
// decide for each item, kept in order as steps on a walk's thread and carried out afterwards on the
// interface thread, where the run lists and the messages live.
#pragma once

#include "core/rules/Classify.h"
#include "program/ItemStep.h"

#include <stop_token>
#include <string>
#include <vector>

class Walk;

struct ItemToClassify {
    std::wstring item;
    // The favourites encryption run's raw entry, queued in the item's stead when the item is a
    // folder and the entry exists; empty elsewhere.
    std::wstring rawFavouriteEntry;
};

// On a walk's thread: the items in order, each with the tests its source asks for and a folder
// walked; the file system's answers are read here, once. A command line's refused item ends the
// classification, as the process then ends. Stops early once `stop` is requested.
ItemSteps ClassifyItems(const std::vector<ItemToClassify>& items, ItemSource source,
                        StoredFlag deleteOption, std::stop_token stop);

// On the interface thread: every step in order. A refused item's message is shown with the drop
// zone on the taskbar meanwhile and sets its failure flag (a command line's is shown alone), a
// walk's refusal and an empty folder show theirs with the taskbar button; every refusal empties
// both run lists. False when a command-line item was refused, or when the walk was stopped during
// a message: both lists are then empty.
bool CarryOut(const ItemSteps& steps, ItemSource source, const Walk& walk);
