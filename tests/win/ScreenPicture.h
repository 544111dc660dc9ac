// For the tools that photograph windows for checking their look by eye: letting a window paint,
// and saving part of a device context as a 24-bit BMP file.
#pragma once

#include <windows.h>

#include <filesystem>

// Handles pending messages, then pauses 20 ms, the given number of times.
void Pump(int rounds);

// Copies width x height pixels at (x, y) of the source and writes them as a BMP; false on failure.
bool SaveAsBmp(HDC source, int x, int y, int width, int height, const std::filesystem::path& path);
