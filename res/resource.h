// Resource identifiers of ZYR.exe; each kind in its own range.
#pragma once

// Icons: 100..199
#define IDI_ZYR 100
