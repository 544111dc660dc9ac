// The drop zone's stored edge ("Left" or "Top") turned into a position in twips.
#pragma once

#include <string_view>

// An empty value, "0", or a value that is not a number of twips the screen could hold gives the
// centred position: the screen size minus the window size, rounded, halved with the fraction
// dropped.
double PositionFromSetting(std::wstring_view stored, double screenTwips, double windowTwips);
