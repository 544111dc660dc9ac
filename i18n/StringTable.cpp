// The string table: fixed size, never cleared, so a second language file only overwrites what it
// holds.
#include "i18n/StringTable.h"

#include <utility>

namespace {
const std::wstring kEmpty;

bool InRange(int entry) {
    return entry >= 0 && entry < StringTable::kEntries;
}
} // namespace

const std::wstring& StringTable::Text(int entry) const {
    return InRange(entry) ? m_entries[static_cast<std::size_t>(entry)] : kEmpty;
}

void StringTable::Set(int entry, std::wstring text) {
    if (InRange(entry)) {
        m_entries[static_cast<std::size_t>(entry)] = std::move(text);
    }
}
