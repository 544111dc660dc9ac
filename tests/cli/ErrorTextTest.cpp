// zyrcli's words for each kind of error: English, on one line, the engine's bilingual refusals
// joined, and an I/O error as the platform describes its code.
#include "cli/ErrorText.h"
#include "TestFiles.h"
#include "core/common/Utf8.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

// Checks the texts in two ways: on errors built by hand, where only the fields that the wording
// needs are filled in, and on errors from file calls that really fail, which bring the platform's
// own number. ErrorText words an error in general, while DestroyFailureText words the same kinds
// for a source that could not be destroyed, choosing among the steps by the error's source field.
// The platform's reason is compared as ErrorText gives it, so those rows hold in whatever language
// the system answers.
Error Of(ErrorKind kind) {
    Error error;
    error.kind = kind;
    return error;
}

TEST(ErrorText, EachKindOnOneLine) {
    Error notAsWritten = Of(ErrorKind::NotAsWritten);
    notAsWritten.path = std::filesystem::path(u8"out/r\u00E9sum\u00E9.zyr");
    Error general = Of(ErrorKind::General);
    // The line break and the indent after it, four characters in all, must come out as a single
    // space.
    general.description = L"first line\r\n  second line";
    const struct {
        Error error;
        std::string text;
    } cases[] = {
        {Of(ErrorKind::WrongPassPhrase), "wrong pass phrase or damaged container"},
        {Of(ErrorKind::SourceMissing), "the file no longer exists"},
        {Of(ErrorKind::TooLarge),
         "Die Datei ist zu gro\xC3\x9F f\xC3\xBCr einen Container (h\xC3\xB6"
         "chstens 2 GB). "
         "The file is too large for a container (2 GB at most)."},
        {Of(ErrorKind::NoKey), "Kein Schl\xC3\xBCssel gesetzt. No key has been set."},
        {Of(ErrorKind::Unexpected),
         "Ein unerwarteter Fehler ist aufgetreten. An unexpected error occurred."},
        {Of(ErrorKind::SourceChanged), "the file changed or was replaced after it was read"},
        {notAsWritten, "the output out/r\xC3\xA9sum\xC3\xA9.zyr did not read back as written"},
        {general, "first line second line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorText(c.error), c.text);
    }
}

TEST(ErrorText, AnIoErrorIsThePlatformsDescriptionOnOneLine) {
    // The folder is missing too, so the open fails on either platform without any setup.
    const auto failed = InputFile::Open(std::filesystem::path("no such folder") / "no such file");
    ASSERT_FALSE(failed);
    ASSERT_EQ(failed.error().kind, ErrorKind::Io);
    const std::string text = ErrorText(failed.error());
#ifdef _WIN32
    // Windows words its messages in the system's language, so the text is held to FileErrorText
    // for the same number, not to a fixed sentence.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(
        std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), 0);
    EXPECT_EQ(text, ToUtf8(FileErrorText(failed.error().number)));
#else
    EXPECT_EQ(failed.error().number, ENOENT);
    EXPECT_EQ(text, "No such file or directory");
#endif
}

// A verified output's source that stayed: the step that failed in the tool's words, then the
// platform's reason; a changed source and a link each in words of their own.
TEST(ErrorText, ADestructionThatFailedNamesItsStep) {
    const auto failed = InputFile::Open(std::filesystem::path("no such folder") / "no such file");
    ASSERT_FALSE(failed);
    const std::string reason = ErrorText(failed.error());
    // Copies the real I/O error and changes only the step, so each row keeps the same number and
    // must end in the same reason. The link row carries that number too, yet its text leaves the
    // reason out.
    const auto at = [&](const char* step) {
        Error error = failed.error();
        error.source = step;
        return error;
    };
    Error changed = Of(ErrorKind::SourceChanged);
    changed.source = kDestroyCheck;
    const struct {
        Error error;
        std::string text;
    } cases[] = {
        {changed, "the source changed or was replaced before it could be destroyed"},
        {at(kDestroyLink), "the source is a symbolic link or junction, which is never followed"},
        {at(kDestroyOpen), "cannot open the source: " + reason},
        {at(kDestroyReadOnly), "cannot clear the source's read-only attribute: " + reason},
        {at(kDestroyCut), "cannot cut the source to length zero: " + reason},
        {at(kDestroyFlush), "cannot flush the emptied source: " + reason},
        {at(kDestroyDelete), "cannot delete the emptied source: " + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DestroyFailureText(c.error), c.text);
    }
}

// The final move that keeps a file which appeared meanwhile says so in the tool's own words.
TEST(ErrorText, AnOutputThatAppearedIsNamedWithTheWayOut) {
    ScratchFolder folder;
    const auto destination = folder / "out.zyr";
    // The destination is still free here and is taken only by the write below, so it is the commit
    // that meets the newcomer. Creating the output after that write would not show a file that
    // appeared meanwhile.
    auto output = AtomicOutputFile::Create(destination, ExistingFile::Keep);
    ASSERT_TRUE(output);
    WriteWholeFile(destination, {'x'});
    const auto committed = output->Commit(std::nullopt, std::nullopt);
    ASSERT_FALSE(committed);
    // u8string gives UTF-8 on each platform, which is what ErrorText returns; its char8_t units
    // are copied into a plain string for the comparison.
    const auto shown = destination.u8string();
    EXPECT_EQ(ErrorText(committed.error()),
              "the output " + std::string(shown.begin(), shown.end()) +
                  " appeared after the checks and is kept (--force replaces it)");
}

} // namespace
