// The delete option's label text, from the option as the process holds it.
#include "windows/keys/DeleteHint.h"

#include "core/i18n/Entries.h"
#include "core/state/AppState.h"

std::wstring_view DeleteHintText() {
    return Text(State().deleteOption == StoredFlag::Off ? kEntryOriginalsKept
                                                        : kEntryOriginalsDeleted);
}
