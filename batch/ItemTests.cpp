// Refusal tests on the file queries and the in-use test, with texts from the string table.
#include "batch/ItemTests.h"

#include "app/AppState.h"
#include "app/PathText.h"
#include "app/modAllgemein.h"
#include "batch/modFileInUse.h"
#include "i18n/Entries.h"

namespace {

constexpr std::wstring_view kBreak = L"\r\n\r\n";

std::wstring ItemText(std::wstring_view item, int entry) {
    std::wstring text(item);
    text += kBreak;
    text += Text(entry);
    return text;
}

std::wstring OutputExistsText(std::wstring_view existing) {
    std::wstring text = Text(kEntryOutputExistsBefore);
    text += kBreak;
    text += existing;
    text += kBreak;
    text += Text(kEntryOutputExistsAfter);
    return text;
}

} // namespace

std::optional<std::wstring> EmptyOrInUseRefusal(std::wstring_view item,
                                                std::wstring_view deleteOption) {
    if (FileLength(item) == 0 && !FolderExists(item)) {
        return ItemText(item, kEntryFileEmpty);
    }
    if (deleteOption == L"1" && FileInUse(item)) {
        return ItemText(item, kEntryFileInUse);
    }
    return std::nullopt;
}

std::optional<std::wstring> OutputExistsRefusal(std::wstring_view item,
                                                std::wstring_view deleteOption) {
    if (deleteOption != L"0") {
        return std::nullopt;
    }
    if (item.find(L'.') != std::wstring_view::npos) {
        const std::wstring decrypted = StripExtension(item);
        if (FileExists(decrypted) && !FolderExists(decrypted)) {
            return OutputExistsText(decrypted);
        }
    }
    std::wstring container(item);
    container += L".zyr";
    if (FileExists(container) && !FolderExists(item)) {
        return OutputExistsText(container);
    }
    return std::nullopt;
}

std::wstring RefusalTitle() { return Text(kEntryRefusalTitle); }
