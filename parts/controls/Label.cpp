// Creating a static text control.
#include "parts/controls/Label.h"

void Label::Create(HWND parent, int id, Place place, DWORD style) {
    Control::Create(parent, L"STATIC", WS_VISIBLE | style, 0, id, place);
}
