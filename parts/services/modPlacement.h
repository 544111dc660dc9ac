// modPlacement: moving a window back inside the desktop work area.
#pragma once

#include <windows.h>

// Leaves a window that fits where it is; otherwise pulls it 5 twips inside the edge it crossed.
void KeepInWorkArea(HWND window);
