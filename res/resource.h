// Resource identifiers of ZYR.exe; each kind in its own range.
#pragma once

// Icons: 100..199
#define IDI_ZYR 100
#define IDI_TRAY 101

// Bitmaps: 200..299
#define IDB_DROPZONE 200

// Cursors: 300..399 (the drop zone's normal and grabbing pointers)
#define IDC_DROPZONE 300
#define IDC_DROPZONE_GRAB 301
