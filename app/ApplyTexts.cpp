// ApplyTexts over the windows that exist so far; the main window has no captions of its own until
// its context menu arrives.
#include "app/ApplyTexts.h"

#include "batch/frmMain.h"
#include "controls/FormRegistry.h"

void ApplyTexts() { Forms().Get<frmMain>().Load(); }
