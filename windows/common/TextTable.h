// A window's texts as one table: each row names a place a text shows in and the language entry it
// shows, and one call puts every row's text in its place. A place left out is a gap in the table.
#pragma once

#include "parts/controls/CandyButton.h"
#include "parts/controls/PictureButton.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Where a text shows: how it is put there and how it is read back.
struct TextPlace {
    std::function<void(const std::wstring& text)> write;
    std::function<std::wstring()> read;
};

struct TextRow {
    TextPlace place;
    int entry;
};

// The window's own text: a window's caption, a label's or a box's text.
TextPlace WindowTextPlace(HWND window);
// A menu item's caption, the item by command (MF_BYCOMMAND) or by position (MF_BYPOSITION).
TextPlace MenuItemPlace(HMENU menu, UINT item, UINT by);
TextPlace CaptionPlace(CandyButton& button);
TextPlace TooltipPlace(PictureButton& button);

// Every row's entry, from the string table loaded now, in its place.
void ApplyTextRows(const std::vector<TextRow>& rows);
