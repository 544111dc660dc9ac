// A standard static text control placed in twips.
#pragma once

#include "base/Controls.h"

class Label : public Control {
  public:
    // The style adds to a visible child static (SS_CENTER, WS_BORDER and the like). A label a
    // person acts on is a LinkLabel.
    void Create(HWND parent, int id, Place place, DWORD style);
};
