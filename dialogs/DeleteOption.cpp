// Switching the delete option from the key dialogs' labels.
#include "dialogs/DeleteOption.h"

#include "app/AppState.h"
#include "controls/FormRegistry.h"
#include "dialogs/frmKey.h"
#include "dialogs/frmKeyDirect.h"
#include "settings/modINI.h"

// Flips the delete option in the process state, stores it and puts the matching text on both key
// dialogs.
void SetDeleteHint(std::wstring_view text) {
    Forms().Get<frmKey>().SetDeleteHintText(text);
    Forms().Get<frmKeyDirect>().SetDeleteHintText(text);
}

std::wstring_view DeleteHintText() { return Text(State().deleteOption == L"0" ? 122 : 120); }

void ToggleDeleteOption() {
    AppState& state = State();
    state.deleteOption = state.deleteOption == L"1" ? L"0" : L"1";
    WriteSetting(L"Delete", state.deleteOption);
    // This comes after the state change, because DeleteHintText picks the entry from the state.
    SetDeleteHint(DeleteHintText());
}
