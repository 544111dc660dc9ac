// The favourites file: every line whole is one entry and none holds a control character, the
// entries written out read back and write again to the same bytes, the file on disk reads as its
// text, and an entry is called storable exactly when it comes back from the file unchanged.
#include "Scratch.h"
#include "Target.h"

#include "core/common/AnsiCodePage.h"
#include "core/common/FavouritesFile.h"
#include "core/files/FavouritesSave.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Control(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The lines of the text, written out here apart from the reader: CR LF, CR and LF each end one,
// text after the last end is a line too, and a line with a control character is left out.
std::vector<std::wstring> Lines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::wstring line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (std::ranges::none_of(line, Control)) {
                lines.push_back(line);
            }
            line.clear();
            open = false;
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    if (open && std::ranges::none_of(line, Control)) {
        lines.push_back(line);
    }
    return lines;
}

void CheckFileBytes(Input input, const std::vector<std::wstring>& entries) {
    const auto file = ScratchFolder() / "ZYR-Fav";
    WriteWholeFile(file, input);
    Expect(ReadFavouritesFile(file) == entries, "the file reads otherwise than its bytes");
    Expect(SaveFavouritesFile(file, entries).has_value(), "the entries could not be saved");
    Expect(std::filesystem::exists(file) == !entries.empty(),
           "the file is kept for an empty list, or missing for a list that holds an entry");
    Expect(ReadFavouritesFile(file) == entries, "the entries saved read back otherwise");
    std::filesystem::remove(file);
}

// The input as 16-bit units, cut at each '|' into candidate entries: text a drop could deliver.
std::vector<std::wstring> WideEntries(Input input) {
    std::vector<std::wstring> entries(1);
    for (std::size_t i = 0; i + 2 <= input.size() && entries.size() < 16; i += 2) {
        const auto unit = static_cast<wchar_t>(input[i] | input[i + 1] << 8);
        if (unit == L'|') {
            entries.emplace_back();
        } else {
            entries.back() += unit;
        }
    }
    return entries;
}

void CheckStorable(Input input) {
    const auto file = ScratchFolder() / "ZYR-Fav";
    for (const std::wstring& entry : WideEntries(input)) {
        Expect(SaveFavouritesFile(file, {entry}).has_value(), "an entry could not be saved");
        const bool comesBack = ReadFavouritesFile(file) == std::vector<std::wstring>{entry};
        Expect(StorableAsFavourite(entry) == comesBack,
               comesBack ? "an entry that comes back from the file was refused"
                         : "an entry was called storable that does not come back from the file");
    }
    std::filesystem::remove(file);
}

void CheckFavourites(Input input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const std::vector<std::wstring> entries = ParseFavourites(bytes);
    Expect(entries == Lines(FromAnsi(bytes)), "the entries are not the lines of the file");
    for (const std::wstring& entry : entries) {
        Expect(std::ranges::none_of(entry, Control), "an entry holds a control character");
    }
    const std::string written = FormatFavourites(entries);
    Expect(ParseFavourites(written) == entries, "the entries written out read back otherwise");
    Expect(FormatFavourites(ParseFavourites(written)) == written,
           "the entries read back write other bytes");
    CheckFileBytes(input, entries);
    CheckStorable(input);
}

} // namespace

FuzzTarget FavouritesTarget() {
    return {"favourites",
            "the favourites file: lines whole, written and read back stable, storable exactly when "
            "an entry comes back (a second reading cuts the input into 16-bit entries at '|')",
            4096,
            {"\r\n",
             "\r",
             "\n",
             "\n\r",
             "\r\r\n",
             "..\\",
             "C:\\",
             "\\\\server\\share\\",
             ",",
             "\"",
             "\xE9",
             "\x81",
             "\x9D",
             std::string("\r\0", 2),
             std::string("\n\0", 2),
             std::string("|\0", 2),
             std::string("\x44\x04", 2),
             std::string("\xAC\x20", 2),
             std::string("\0\xD8", 2),
             std::string(1, '\0')},
            {0, 1, 2, 3, 260, 4096},
            CheckFavourites};
}
