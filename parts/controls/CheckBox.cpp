// The check box's state and its click event.
#include "parts/controls/CheckBox.h"

void CheckBox::Create(HWND parent, int id, Place place) {
    // Not an automatic box: the state changes in SetValue alone, so a click by code and by the user
    // take the same road.
    Control::Create(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0, id, place);
}

int CheckBox::Value() const {
    return ::SendMessageW(Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetValue(int value) {
    const int wanted = value != 0 ? 1 : 0;
    if (wanted == Value()) {
        return;
    }
    ::SendMessageW(Hwnd(), BM_SETCHECK, wanted == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onClick) {
        onClick();
    }
}

void CheckBox::Click() {
    SetValue(Value() == 1 ? 0 : 1);
}

std::optional<LRESULT> CheckBox::OnNotification(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Click();
        return 0;
    }
    return std::nullopt;
}
