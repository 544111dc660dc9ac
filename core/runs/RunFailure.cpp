// A run's failure in words. The language files have entries for a wrong key and a missing file
// only; the other refusals have fixed bilingual texts, and an I/O error reads as the platform
// describes its code.
#include "core/runs/RunFailure.h"

#include "core/files/FileIo.h"
#include "core/i18n/Entries.h"
#include "core/i18n/StringTable.h"

std::wstring RunFailureText(const Error& error, const StringTable& texts) {
    switch (error.kind) {
    case ErrorKind::WrongPassPhrase:
        return texts.Text(kEntryWrongKey) + L"\r\n" + texts.Text(kEntryOrDamaged);
    case ErrorKind::SourceMissing:
        return texts.Text(kEntryFileMissing);
    case ErrorKind::TooLarge:
        return L"Die Datei ist zu gro\u00DF f\u00FCr einen Container (h\u00F6chstens 2 GB)."
               L"\r\nThe file is too large for a container (2 GB at most).";
    case ErrorKind::NoKey:
        return L"Kein Schl\u00FCssel gesetzt.\r\nNo key has been set.";
    case ErrorKind::Io:
        return FileErrorText(error.number);
    case ErrorKind::NotAsWritten: {
        const std::wstring output = error.path.wstring();
        return L"Die neue Datei lie\u00DF sich nicht so zur\u00FCcklesen, wie sie geschrieben "
               L"wurde: " +
               output +
               L"\r\nDas Original bleibt erhalten.\r\nThe new file did not read back as it "
               L"was written: " +
               output + L"\r\nThe original is kept.";
    }
    case ErrorKind::SourceChanged:
        return L"Die Datei wurde ver\u00E4ndert oder ersetzt, nachdem sie gelesen wurde."
               L"\r\nDas Original bleibt erhalten.\r\nThe file was changed or replaced after it "
               L"was read.\r\nThe original is kept.";
    case ErrorKind::Unexpected:
        return kUnexpectedErrorText;
    case ErrorKind::General:
        break;
    }
    return error.description;
}
