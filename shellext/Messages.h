// The library's fixed English messages; they never come from the program's language file.
#pragma once

#include <windows.h>

inline constexpr wchar_t kMessageCaption[] = L"Murvello Context Menu Extension";
inline constexpr wchar_t kInsufficientMemory[] = L"Insufficient memory available.";
inline constexpr wchar_t kStartFailed[] =
    L"Error creating process: zyr.dll needs to be in the same directory than ZYR.exe";
inline constexpr wchar_t kProgramMissing[] = L"To register the ZYR Context Menu Extension,\r\n"
                                             L"install zyr.dll in the same directory than ZYR.exe.";

// Shows one of the texts above with the library's caption; style is the MB_ icon and button set.
inline void ShowLibraryMessage(HWND owner, const wchar_t* text, UINT style) {
    ::MessageBoxW(owner, text, kMessageCaption, style);
}
