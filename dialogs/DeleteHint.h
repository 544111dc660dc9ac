// The text of the key dialogs' delete-option label.
#pragma once

#include <string_view>

// The label text for the current delete option: language entry 120 (on) or 122 (off).
std::wstring_view DeleteHintText();
