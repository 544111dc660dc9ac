// The delete option's label text, from the option as the process holds it.
#include "dialogs/DeleteHint.h"

#include "app/AppState.h"
#include "i18n/Entries.h"

std::wstring_view DeleteHintText() {
    return Text(State().deleteOption == StoredFlag::Off ? kEntryOriginalsKept
                                                        : kEntryOriginalsDeleted);
}
