// Reading the favourites file whole, within one call, and the form its entries are written in.
#include "core/common/FavouritesFile.h"

#include "core/common/AnsiCodePage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

bool HoldsControlCharacter(std::wstring_view entry) {
    // A NUL ends the name the system is given, so "x.zyr<NUL>junk.zyr" would be checked as one
    // file and opened as another; no other control character belongs in a path either.
    return std::ranges::any_of(entry,
                               [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}

std::vector<std::wstring> ParseFavourites(std::string_view bytes) {
    std::vector<std::wstring> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::wstring entry = FromAnsi(bytes.substr(start, end - start));
        if (!HoldsControlCharacter(entry)) {
            entries.push_back(std::move(entry));
        }
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') {
            ++start;
            if (start < bytes.size() && bytes[start] == '\n') {
                ++start;
            }
        } else if (start < bytes.size()) {
            ++start;
        }
    }
    return entries;
}

std::string FormatFavourites(const std::vector<std::wstring>& entries) {
    std::string bytes;
    for (const std::wstring& entry : entries) {
        bytes += ToAnsi(entry);
        bytes += "\r\n";
    }
    return bytes;
}

bool StorableAsFavourite(std::wstring_view entry) {
    // A line end would split the entry into two when the file is read again, and an entry with
    // another control character would be refused there.
    return !HoldsControlCharacter(entry) && FromAnsi(ToAnsi(entry)) == entry;
}

std::vector<std::wstring> ReadFavouritesFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseFavourites(bytes);
}
