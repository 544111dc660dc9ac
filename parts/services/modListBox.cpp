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
