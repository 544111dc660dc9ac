// The text of the key dialogs' delete-option label.
#pragma once

#include <string_view>

// The label text for the current delete option: kEntryOriginalsDeleted (on) or
// kEntryOriginalsKept (off).
std::wstring_view DeleteHintText();
