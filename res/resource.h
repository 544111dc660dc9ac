// Resource identifiers of ZYR.exe; each kind in its own range.
#pragma once

// Icons: 100..199
#define IDI_ZYR 100
#define IDI_TRAY 101

// Bitmaps: 200..299
#define IDB_DROPZONE 200
// The drop zone's picture drawn for 125 % and 150 % screens.
#define IDB_DROPZONE_125 201
#define IDB_DROPZONE_150 202

// The context menu's pictures and background keep the numbers 101..105: the menus' picture registry
// stores these resource numbers, and as bitmaps they do not meet the icons of the same numbers.
#define IDB_MENU_SETTINGS 101
#define IDB_MENU_EXIT 102
#define IDB_MENU_INFO 103
#define IDB_MENU_FAVOURITES 104
#define IDB_MENU_BACKGROUND 105
// The same pictures drawn for 125 % and 150 % screens: the picture's number times 100 plus its
// size in pixels, where the menus look for a drawing of the size they need.
#define IDB_MENU_SETTINGS_20 10120
#define IDB_MENU_SETTINGS_24 10124
#define IDB_MENU_EXIT_20 10220
#define IDB_MENU_EXIT_24 10224
#define IDB_MENU_INFO_20 10320
#define IDB_MENU_INFO_24 10324
#define IDB_MENU_FAVOURITES_20 10420
#define IDB_MENU_FAVOURITES_24 10424

// Cursors: 300..399 (the drop zone's normal and grabbing pointers)
#define IDC_DROPZONE 300
#define IDC_DROPZONE_GRAB 301
