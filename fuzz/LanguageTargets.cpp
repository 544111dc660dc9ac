// The language files: the whole-buffer reader and the chunked file loader agree on every file, a
// loaded table written back as a file reads as the same table, and the entry-number rule keeps its
// promises (blanks anywhere, a trailing character that cannot continue a number, the sign).
#include "Scratch.h"
#include "Target.h"

#include "core/common/Windows1252.h"
#include "core/i18n/LanguageNumber.h"
#include "core/i18n/StringTable.h"
#include "core/i18n/modSprache.h"

#include <cstdio>
#include <string>

namespace {

// The loader reads files in chunks of this size: a line end split across two is worth trying.
constexpr std::size_t kLoaderChunk = 64 * 1024;

bool SameTables(const StringTable& a, const StringTable& b) {
    for (int entry = 0; entry < StringTable::kEntries; ++entry) {
        if (a.Text(entry) != b.Text(entry)) {
            return false;
        }
    }
    return true;
}

// The table as a language file of our own writing: "NNN text" lines ended by CR LF.
std::string WriteLanguageText(const StringTable& table) {
    std::wstring text;
    for (int entry = 0; entry < StringTable::kEntries; ++entry) {
        std::wstring line = table.Text(entry);
        if (line.empty()) {
            continue;
        }
        for (wchar_t& c : line) {
            if (c == L'\r') {
                c = L'_';
            }
        }
        wchar_t number[8];
        std::swprintf(number, 8, L"%03d ", entry);
        text += number + line + L"\r\n";
    }
    return EncodeWindows1252(text);
}

void CheckLoaderAgrees(std::string_view bytes, const StringTable& whole) {
    const auto file = ScratchFolder() / "language.lng";
    WriteWholeFile(file, Input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    StringTable loaded;
    const int result = LoadLanguage(loaded, file);
    Expect(SameTables(loaded, whole), "LoadLanguage and ReadLanguageText read different tables");
    Expect(result == (IsValidLanguage(whole) ? 0 : 1),
           "LoadLanguage's result does not say whether entry 0 holds the mark");
}

void CheckLanguage(Input input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    StringTable whole;
    ReadLanguageText(bytes, whole);
    for (int entry = 0; entry < StringTable::kEntries; ++entry) {
        Expect(whole.Text(entry).find(L'_') == std::wstring::npos,
               "an entry kept a '_' instead of a line break");
    }
    CheckLoaderAgrees(bytes, whole);

    // The same lines behind a comment line that puts a chunk end at a chosen place inside them;
    // for one input in four, as the long line is slow under the sanitizers.
    const std::uint64_t hash = InputHash(input);
    if (!bytes.empty() && bytes.size() + 2 < kLoaderChunk && hash % 4 == 0) {
        const std::size_t split = 1 + hash / 4 % bytes.size();
        std::string shifted = ";" + std::string(kLoaderChunk - split - 2, ' ') + "\r";
        shifted += bytes;
        StringTable shiftedWhole;
        ReadLanguageText(shifted, shiftedWhole);
        CheckLoaderAgrees(shifted, shiftedWhole);
    }

    StringTable again;
    ReadLanguageText(WriteLanguageText(whole), again);
    Expect(SameTables(again, whole), "a table written back as a file reads differently");
}

std::optional<long long> Negated(std::optional<long long> value) {
    return value ? std::optional<long long>(-*value) : std::nullopt;
}

void CheckEntryNumber(Input input) {
    const std::wstring text = DecodeWindows1252(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    const std::optional<long long> value = ReadEntryNumber(text);

    std::wstring blanked;
    std::uint64_t hash = InputHash(input);
    for (const wchar_t c : text) {
        blanked += c;
        if (hash % 3 == 0) {
            blanked += L" \t\n"[hash / 3 % 3];
        }
        hash = hash * 6364136223846793005u + 1442695040888963407u;
    }
    Expect(ReadEntryNumber(L" " + blanked) == value,
           "a blank between characters changed the number");
    Expect(ReadEntryNumber(text + L"x") == value,
           "a character that cannot continue a number changed it");

    const std::size_t first = text.find_first_not_of(L" \t\n");
    const bool signFree = first == std::wstring::npos ||
                          (text[first] != L'+' && text[first] != L'-' && text[first] != L'&');
    if (signFree && value) {
        Expect(ReadEntryNumber(L"+" + text) == value, "a plus sign changed the number");
        const auto negative = ReadEntryNumber(L"-" + text);
        Expect(!negative || negative == Negated(value), "a minus sign did not negate the number");
    }

    // Plain digits, and digits after &H or &O, as the integer they write.
    if (!text.empty() && text.size() <= 15 &&
        text.find_first_not_of(L"0123456789") == std::wstring::npos) {
        Expect(value == std::stoll(text), "decimal digits read as another number");
    }
    const std::wstring digits = text.size() > 2 ? text.substr(2) : std::wstring();
    if (!digits.empty() && digits.size() <= 12 && (text[0] == L'&')) {
        const bool hex = (text[1] == L'H' || text[1] == L'h') &&
                         digits.find_first_not_of(L"0123456789abcdefABCDEF") == std::wstring::npos;
        const bool octal = (text[1] == L'O' || text[1] == L'o') &&
                           digits.find_first_not_of(L"01234567") == std::wstring::npos;
        if (hex || octal) {
            Expect(value == std::stoll(digits, nullptr, hex ? 16 : 8),
                   "digits after &H or &O read as another number");
        }
    }
}

} // namespace

FuzzTarget LanguageTarget() {
    return {"language",
            "language files: buffer and chunked loader agree; a table written back reads the same",
            160 * 1024,
            {"\r", "\n", "\r\n", "\n\r", "000 MURVELLO LANGUAGEFILE\r\n", "001 ", "800 ", "801 ",
             "_", ";", "  ", "&H1F", "&O7", "1e2", "-0.5", "2.5", ".5", "1D1", "\t"},
            {0, 3, 4, 5, kLoaderChunk - 1, kLoaderChunk, kLoaderChunk + 1},
            CheckLanguage};
}

FuzzTarget EntryNumberTarget() {
    return {"entry_number",
            "the entry-number rule: blanks, trailing text and the sign, digits as integers",
            64,
            {" ",  "\t", "\n", "+", "-", ".",    "e",     "E",     "d",   "D",   "&H",
             "&h", "&O", "&o", "&", "9", "1e15", "1e308", "1e309", "0.5", "1.5", "2.5"},
            {0, 1, 2, 3, 4, 16},
            CheckEntryNumber};
}
