// The drop handler of the drop zone: the delete option read afresh, every dropped item classified
// into the run lists, refusals shown, and the key dialog of each filled list opened. The walk and
// the classification run under the run lock: while one or a run is going a drop is refused, and
// nothing is classified or queued.
#pragma once

#include <string>
#include <vector>

void DropItems(const std::vector<std::wstring>& paths);

// Reads "Delete" into the delete option and puts its hint on both key dialogs.
void RefreshDeleteOption();
