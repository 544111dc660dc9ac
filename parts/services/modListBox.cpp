// The platform's exact-string search over the whole list, told apart by the control's window class.
#include "parts/services/modListBox.h"

#include <string>

std::int16_t FindListEntry(HWND control, std::wstring_view text) {
    wchar_t className[32] = {};
    if (::GetClassNameW(control, className, 32) == 0) {
        return -2;
    }
    UINT message = 0;
    if (::lstrcmpiW(className, L"ListBox") == 0) {
        message = LB_FINDSTRINGEXACT;
    } else if (::lstrcmpiW(className, L"ComboBox") == 0) {
        message = CB_FINDSTRINGEXACT;
    } else {
        return -2;
    }
    const std::wstring textZ(text);
    // Starting after index -1 searches from the first entry through the whole list.
    const LRESULT index = ::SendMessageW(control, message, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(textZ.c_str()));
    if (index < 0 || index > INT16_MAX) {
        return -1;
    }
    return static_cast<std::int16_t>(index);
}

// The platform's sort key of a text, ignoring case: two texts have the same key exactly when the
// list's own search, which compares them as the locale does, finds one for the other.
std::string ListEntryKey(std::wstring_view text) {
    constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int length = static_cast<int>(text.size());
    const int size = ::LCMapStringW(LOCALE_USER_DEFAULT, kFlags, text.data(), length, nullptr, 0);
    std::string key(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        ::LCMapStringW(LOCALE_USER_DEFAULT, kFlags, text.data(), length,
                       reinterpret_cast<LPWSTR>(key.data()), size);
    }
    return key;
}

ListEntryIndex::ListEntryIndex(const std::vector<std::wstring>& entries) {
    for (const std::wstring& entry : entries) {
        Add(entry);
    }
}

bool ListEntryIndex::Holds(std::wstring_view text) const {
    return HoldsKey(ListEntryKey(text));
}

void ListEntryIndex::Add(std::wstring_view text) {
    AddKey(ListEntryKey(text));
}

bool ListEntryIndex::HoldsKey(const std::string& key) const {
    return m_keys.contains(key);
}

void ListEntryIndex::AddKey(std::string key) {
    m_keys.insert(std::move(key));
}
