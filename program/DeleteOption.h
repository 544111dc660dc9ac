// The delete option as the key dialogs show and switch it; the settings window's check box
// chkFileDel owns the option.
#pragma once

#include <string_view>

// The caption of both key dialogs' option labels.
void SetDeleteHint(std::wstring_view text);

// Switches chkFileDel to the other state; its click handler sets the option, writes "Delete" and
// puts the new hint on both labels.
void ToggleDeleteOption();
