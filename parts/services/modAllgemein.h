// Shared file queries and window helpers; none of the queries raises, a platform error is a "no".
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

// Size in bytes; 0 for a folder; -1 when the size cannot be read. Sizes beyond the 32-bit range
// report the largest 32-bit value, so a huge file is never taken for a missing one.
std::int32_t FileLength(std::wstring_view path);

// True for existing files and folders.
bool FileExists(std::wstring_view path);

bool FolderExists(std::wstring_view path);

// State -1: topmost band, 0: leave it, any other value: top of the normal band.
bool SetTopMost(HWND window, std::int16_t state, bool activate);

// Closes every loaded window of the program, each running its unload step.
void UnloadAllWindows();
