// The run: one cipher object for all items, as the program keeps one; the pass phrase is set for
// every file, so no item depends on the key state another left.
#include "cli/Run.h"

#include "app/Utf8.h"
#include "cli/Destroy.h"
#include "cli/ProgressDisplay.h"
#include "crypto/Verify.h"
#include "crypto/clsTwofish.h"
#include "i18n/StringTable.h"

#include <algorithm>

namespace {

std::string Show(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The engine's descriptions join their parts with line breaks; a report is one line.
std::string OneLine(const std::wstring& description) {
    std::string line = ToUtf8(description);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    line.erase(std::unique(line.begin(), line.end(),
                           [](char a, char b) { return a == ' ' && b == ' '; }),
               line.end());
    return line;
}

int ExitCodeFor(ErrorKind kind) {
    return kind == ErrorKind::WrongPassPhrase || kind == ErrorKind::TooLarge ? 1 : 3;
}

StringTable EngineTexts() {
    StringTable texts;
    texts.Set(600, L"wrong pass phrase");
    texts.Set(602, L"or damaged container");
    texts.Set(604, L"the file no longer exists");
    return texts;
}

} // namespace

RunResult RunItems(const std::vector<Item>& items, const PassPhrase& passPhrase,
                   const RunSettings& settings, ProgressDisplay& display, const RunSeams& seams) {
    const StringTable texts = EngineTexts();
    clsTwofish cipher(texts);
    cipher.SetProgressHandler([&](std::int32_t percentage) { display.Update(percentage); });
    const bool encrypt = settings.direction == Direction::Encrypt;

    RunResult result;
    const auto fail = [&](const Item& item, const std::string& reason, int exitCode) {
        display.Problem(Show(item.source) + ": " + reason);
        ++result.failed;
        result.exitCode = std::max(result.exitCode, exitCode);
    };
    for (const auto& item : items) {
        display.Start(Show(item.source), item.size);
        Sha256 written;
        if (settings.deleteSources) {
            cipher.SetPlainDataObserver([&](std::span<const std::uint8_t> plain) { written.Update(plain); });
        }
        const auto processed = encrypt ? cipher.EncryptFile(item.source, item.output, passPhrase)
                                       : cipher.DecryptFile(item.source, item.output, passPhrase);
        cipher.SetPlainDataObserver(nullptr);
        if (!processed) {
            fail(item, OneLine(processed.error().description), ExitCodeFor(processed.error().kind));
            continue;
        }
        display.Finish();
        if (seams.afterOutputWritten) {
            seams.afterOutputWritten(item);
        }
        if (settings.deleteSources) {
            const auto readBack = encrypt ? ContainerDigest(cipher, item.output, passPhrase)
                                          : FileDigest(item.output);
            if (!readBack || *readBack != written.Final()) {
                const std::string why = readBack ? "" : " (" + OneLine(readBack.error().description) + ")";
                fail(item, "the output " + Show(item.output) + " did not read back as written" + why +
                               "; the source is kept", 3);
                continue;
            }
            if (auto destroyed = DestroyFile(item.source); !destroyed) {
                fail(item, "the output is verified, but the source remains: " + destroyed.error(), 3);
                continue;
            }
        }
        ++result.done;
        result.bytes += item.size;
    }
    return result;
}
