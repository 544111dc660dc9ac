// The two status icons of the favourites window, drawn at run time: a drive for full paths and a
// folder with an arrow up for paths relative to the working folder.
#pragma once

#include "base/WinHandles.h"

// Index 0: full paths; 1: relative paths. Null when the system refuses.
UniqueHicon DrawFavIcon(int index);
