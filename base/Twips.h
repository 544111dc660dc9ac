// Window places are stated in twips (1440 per inch); the screen's DPI turns them into pixels.
#pragma once

inline constexpr int kTwipsPerInch = 1440;

// Rounded to the nearest pixel.
int TwipsToPixels(double twips, int dpi);

double PixelsToTwips(int pixels, int dpi);

// The screen's horizontal and vertical resolution in dots per inch (96 when it cannot be read).
int ScreenDpiX();
int ScreenDpiY();

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);
