// Entries 508 and 507 for the two failures the language files name; fixed texts for the others.
#include "core/i18n/RelativePathText.h"

#include "core/i18n/Entries.h"
#include "core/i18n/StringTable.h"

namespace {

constexpr const wchar_t* kFolderAboveBaseText =
    L"Dieser Ordner enth\u00e4lt den Arbeitsordner: ein relativer Pfad ist nicht m\u00f6glich.\r\n"
    L"This folder holds the working folder: no relative path is possible.";
constexpr const wchar_t* kNotStorableText =
    L"Dieser Pfad enth\u00e4lt Zeichen, die die Favoritendatei nicht speichern kann.\r\n"
    L"This path holds characters that the favourites file cannot store.";

} // namespace

std::wstring RelativePathText(const RelativePathError& error, const StringTable& texts) {
    switch (error.failure) {
    case RelativePathFailure::OtherDrive:
        return texts.Text(kEntryOtherDrive);
    case RelativePathFailure::AboveRoot:
        return texts.Text(kEntryAboveRoot);
    case RelativePathFailure::FolderAboveBase:
        return kFolderAboveBaseText;
    case RelativePathFailure::NotStorable:
        return kNotStorableText;
    }
    return kNotStorableText;
}
