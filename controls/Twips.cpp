// Twips and pixels through the screen's DPI.
#include "controls/Twips.h"

#include <cmath>

// Rounds to the nearest pixel, halves away from zero: at 96 DPI a pixel is 15 twips, so 100 twips
// give 7.
int TwipsToPixels(double twips, int dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

double PixelsToTwips(int pixels, int dpi) {
    // The cast comes first so that the division keeps its fraction instead of truncating to whole
    // twips.
    return static_cast<double>(pixels) * kTwipsPerInch / dpi;
}

int TwipsToPixelsX(double twips) {
    return TwipsToPixels(twips, ScreenDpiX());
}
int TwipsToPixelsY(double twips) {
    return TwipsToPixels(twips, ScreenDpiY());
}
double PixelsToTwipsX(int pixels) {
    return PixelsToTwips(pixels, ScreenDpiX());
}
double PixelsToTwipsY(int pixels) {
    return PixelsToTwips(pixels, ScreenDpiY());
}
