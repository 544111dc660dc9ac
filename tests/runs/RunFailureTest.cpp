// The program's words for a run's failure: each kind with the entries of either language, the
// fixed bilingual texts the same in both, and the platform's description for an I/O error.
#include "core/runs/RunFailure.h"
#include "core/files/FileIo.h"
#include "core/i18n/StringTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// The entries as the language files have them; their neighbours hold markers, so a neighbouring
// entry read by mistake shows in the text.
StringTable Language(const std::wstring& wrongKey, const std::wstring& orDamaged,
                     const std::wstring& missing) {
    StringTable texts;
    for (int entry = 599; entry <= 605; ++entry) {
        texts.Set(entry, L"<" + std::to_wstring(entry) + L">");
    }
    texts.Set(600, wrongKey);
    texts.Set(602, orDamaged);
    texts.Set(604, missing);
    return texts;
}

Error Of(ErrorKind kind) {
    Error error;
    error.kind = kind;
    return error;
}

TEST(RunFailureText, EachKindInEitherLanguage) {
    const StringTable english =
        Language(L"The key is wrong", L"or the file is damaged.", L"The file does not exist.");
    const StringTable german =
        Language(L"Der Schl\u00FCssel ist falsch", L"oder die Datei ist besch\u00E4digt.",
                 L"Die Datei existiert nicht.");
    const std::wstring tooLarge =
        L"Die Datei ist zu gro\u00DF f\u00FCr einen Container (h\u00F6chstens 2 GB)."
        L"\r\nThe file is too large for a container (2 GB at most).";
    const std::wstring noKey = L"Kein Schl\u00FCssel gesetzt.\r\nNo key has been set.";
    const std::wstring unexpected =
        L"Ein unerwarteter Fehler ist aufgetreten.\r\nAn unexpected error occurred.";
    const std::wstring sourceChanged =
        L"Die Datei wurde ver\u00E4ndert oder ersetzt, nachdem sie gelesen wurde.\r\nDas "
        L"Original bleibt erhalten.\r\nThe file was changed or replaced after it was read.\r\nThe "
        L"original is kept.";
    const struct {
        ErrorKind kind;
        std::wstring inEnglish;
        std::wstring inGerman;
    } cases[] = {
        {ErrorKind::WrongPassPhrase, L"The key is wrong\r\nor the file is damaged.",
         L"Der Schl\u00FCssel ist falsch\r\noder die Datei ist besch\u00E4digt."},
        {ErrorKind::SourceMissing, L"The file does not exist.", L"Die Datei existiert nicht."},
        {ErrorKind::TooLarge, tooLarge, tooLarge},
        {ErrorKind::NoKey, noKey, noKey},
        {ErrorKind::Unexpected, unexpected, unexpected},
        {ErrorKind::SourceChanged, sourceChanged, sourceChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Error error = Of(c.kind);
        error.description = L"not shown for a kind with words of its own";
        EXPECT_EQ(RunFailureText(error, english), c.inEnglish);
        EXPECT_EQ(RunFailureText(error, german), c.inGerman);
    }
}

TEST(RunFailureText, AnOutputThatDidNotReadBackIsNamedInBothLanguages) {
    Error error = Of(ErrorKind::NotAsWritten);
    error.path = std::filesystem::path(L"C:\\Daten\\Bericht.txt.zyr");
    const std::wstring output = error.path.wstring();
    EXPECT_EQ(
        RunFailureText(error, StringTable{}),
        L"Die neue Datei lie\u00DF sich nicht so zur\u00FCcklesen, wie sie geschrieben wurde: " +
            output +
            L"\r\nDas Original bleibt erhalten.\r\nThe new file did not read back as it was "
            L"written: " +
            output + L"\r\nThe original is kept.");
}

// An I/O error reads as the platform describes the code it carries, whatever else it holds.
TEST(RunFailureText, AnIoErrorIsThePlatformsDescriptionOfItsCode) {
    const auto failed = InputFile::Open(std::filesystem::path("no such folder") / "no such file");
    ASSERT_FALSE(failed);
    ASSERT_EQ(failed.error().kind, ErrorKind::Io);
    const std::wstring text = RunFailureText(failed.error(), StringTable{});
    EXPECT_EQ(text, FileErrorText(failed.error().number));
#ifdef _WIN32
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n') << "the line end of the platform's message is cut off";
#else
    EXPECT_EQ(failed.error().number, ENOENT);
    EXPECT_EQ(text, L"No such file or directory");
#endif
    Error other = failed.error();
    other.number = failed.error().number == 5 ? 2 : 5;
    EXPECT_NE(RunFailureText(other, StringTable{}), text) << "the text follows the code";
}

TEST(RunFailureText, AnErrorOfThePlatformLayersIsItsOwnDescription) {
    Error error = Of(ErrorKind::General);
    error.description = L"Windows error 1400";
    EXPECT_EQ(RunFailureText(error, Language(L"a", L"b", L"c")), L"Windows error 1400");
}

} // namespace
