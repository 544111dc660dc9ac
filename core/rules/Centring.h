// The middle of the screen for a window, in twips: the one rule of every centred window.
#pragma once

// The near edge along one axis: the free space rounded to whole twips, then halved with the
// fraction dropped (towards zero, also when the window is larger than the screen).
double CentredEdge(double screenTwips, double windowTwips);
