// The tool speaks English; the engine's fixed bilingual refusals keep both languages, as the
// program shows them.
#include "cli/ErrorText.h"

#include "cli/ConsoleName.h"
#include "core/common/Utf8.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"

#include <algorithm>
#include <string_view>

namespace {

// Texts made of several lines, such as the platform's descriptions, are joined into one.
std::string OneLine(const std::wstring& text) {
    std::string line = ToUtf8(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    line.erase(
        std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        line.end());
    return line;
}

} // namespace

std::string ErrorText(const Error& error) {
    switch (error.kind) {
    case ErrorKind::WrongPassPhrase:
        return "wrong pass phrase or damaged container";
    case ErrorKind::SourceMissing:
        return "the file no longer exists";
    case ErrorKind::TooLarge:
        return ToUtf8(L"Die Datei ist zu gro\u00DF f\u00FCr einen Container (h\u00F6chstens 2 GB). "
                      L"The file is too large for a container (2 GB at most).");
    case ErrorKind::NoKey:
        return ToUtf8(L"Kein Schl\u00FCssel gesetzt. No key has been set.");
    case ErrorKind::Io:
        if (IsExistingOutput(error)) {
            return "the output " + ShownName(error.path) +
                   " appeared after the checks and is kept (--force replaces it)";
        }
        return OneLine(FileErrorText(error.number));
    case ErrorKind::NotAsWritten:
        return "the output " + ShownName(error.path) + " did not read back as written";
    case ErrorKind::SourceChanged:
        return "the file changed or was replaced after it was read";
    case ErrorKind::Unexpected:
        return OneLine(kUnexpectedErrorText);
    case ErrorKind::General:
        break;
    }
    return OneLine(error.description);
}

std::string DestroyFailureText(const Error& error) {
    if (error.kind == ErrorKind::SourceChanged) {
        return "the source changed or was replaced before it could be destroyed";
    }
    if (error.source == kDestroyLink) {
        return "the source is a symbolic link or junction, which is never followed";
    }
    const struct {
        std::string_view step;
        const char* words;
    } steps[] = {
        {kDestroyOpen, "cannot open the source"},
        {kDestroyReadOnly, "cannot clear the source's read-only attribute"},
        {kDestroyCut, "cannot cut the source to length zero"},
        {kDestroyFlush, "cannot flush the emptied source"},
        {kDestroyDelete, "cannot delete the emptied source"},
    };
    for (const auto& step : steps) {
        if (error.source == step.step) {
            return std::string(step.words) + ": " + ErrorText(error);
        }
    }
    return ErrorText(error);
}
