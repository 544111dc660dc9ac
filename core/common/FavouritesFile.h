// The favourites file "ZYR-Fav" beside the program: one entry a line, each ended by CR LF, in the
// system's ANSI code page, present only while the list holds an entry.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const wchar_t* kFavouritesFileName = L"ZYR-Fav";

// True when the entry holds a character below a blank, DEL or a C1 control: such an entry is no
// path the system would open as written.
bool HoldsControlCharacter(std::wstring_view entry);

// Each line whole is one entry; a line may end in CR LF, CR or LF, and the last needs no end. A
// line holding a control character is left out.
std::vector<std::wstring> ParseFavourites(std::string_view bytes);

// Every entry followed by CR LF.
std::string FormatFavourites(const std::vector<std::wstring>& entries);

// True when the entry reads back unchanged: the ANSI code page holds every character of it and it
// holds no control character (a line end among them).
bool StorableAsFavourite(std::wstring_view entry);

// The entries of the file; none when it is missing or cannot be read. (Saving is the file
// layer's: core/files/FavouritesSave.h.)
std::vector<std::wstring> ReadFavouritesFile(const std::filesystem::path& file);
