// The process-wide values every window and module shares, held in one object for the whole run.
#pragma once

#include "i18n/StringTable.h"
#include "settings/HotRegion.h"
#include "settings/SettingsSchema.h"

#include <string>

// How the current run, or the program itself, was started.
enum class RunMode : int {
    Interactive = 0,
    CommandLine = 1,
    FavouritesFromMenu = 2,
    FavouritesOnExit = 3,
    FavouritesAtStart = 4,
};

struct AppState {
    RunMode runMode = RunMode::Interactive;
    // In-memory copy of "Delete", not a bool: the in-use test and the destroying of sources take
    // only "1" as on, the existing-output test and the hint anything but "0".
    StoredFlag deleteOption = StoredFlag::Off;
    bool autostartMarker = false; // in-memory copy of "Autostart"
    std::wstring currentItem;     // the path being classified
    std::wstring osName;
    std::wstring keyboardPath;              // the on-screen keyboard program
    std::wstring favouritesPathMode = L"0"; // in-memory copy of "Pfad"
    std::wstring languageName;              // in-memory copy of "Sprache"
    int firstStart = 0;
    HotRegionEdges hotRegionEdges; // in-memory copies of the four "HotRegion ..." edges
    std::wstring creditsText;      // the about window's scrolling credits, set by ApplyTexts
    StringTable texts;
};

AppState& State();

// Language entry N of the process's string table.
const std::wstring& Text(int entry);
