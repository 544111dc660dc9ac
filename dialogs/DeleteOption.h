// The delete option as the key dialogs switch it, until the settings window's check box owns it.
#pragma once

#include <string_view>

// The caption of both key dialogs' option labels.
void SetDeleteHint(std::wstring_view text);

// A "1" becomes "0" and anything else "1"; the setting "Delete" is written and both labels follow.
void ToggleDeleteOption();

// The label text for the current delete option: language entry 120 (on) or 122 (off).
std::wstring_view DeleteHintText();
