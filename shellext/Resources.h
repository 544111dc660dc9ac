// Resource identifiers of zyr.dll, shared by its .rc file and its code.
#pragma once

#define IDB_MENU_EMBLEM 102
