// Creating a static text control and its click.
#include "parts/controls/Label.h"

void Label::Create(HWND parent, int id, Place place, DWORD style) {
    Control::Create(parent, L"STATIC", WS_VISIBLE | style, 0, id, place);
}

std::optional<LRESULT> Label::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED && onClick) {
        onClick();
        return 0;
    }
    return std::nullopt;
}
