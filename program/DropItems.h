// The drop handler of the drop zone: the delete option read afresh, every dropped item classified
// into the run lists, refusals shown, and the key dialog of each filled list opened. During a run a
// drop is refused: nothing is classified or queued.
#pragma once

#include "core/rules/Classify.h"

#include <string>
#include <vector>

void DropItems(const std::vector<std::wstring>& paths);

// Reads "Delete" into the delete option and puts its hint on both key dialogs.
void RefreshDeleteOption();

// Classifies the current item (State().currentItem) as a drop does, or as a favourites run does;
// a refusal sets the drop zone's failure flag and empties both lists.
void ClassifyItem(ItemSource source = ItemSource::DropZone);
