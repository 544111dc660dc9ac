// The run: one cipher object for all items, as the program keeps one; the pass phrase is set for
// every file, so no item depends on the key state another left.
#include "cli/Run.h"

#include "cli/ConsoleName.h"
#include "cli/Destroy.h"
#include "cli/ErrorText.h"
#include "cli/ProgressDisplay.h"
#include "core/crypto/Verify.h"
#include "core/crypto/clsTwofish.h"

#include <algorithm>
#include <optional>

namespace {

int ExitCodeFor(const Error& error) {
    return error.kind == ErrorKind::WrongPassPhrase || error.kind == ErrorKind::TooLarge ||
                   IsExistingOutput(error)
               ? 1
               : 3;
}

} // namespace

RunResult RunItems(const std::vector<Item>& items, const PassPhrase& passPhrase,
                   const RunSettings& settings, ProgressDisplay& display, const RunSeams& seams) {
    clsTwofish cipher;
    cipher.SetProgressHandler([&](std::int32_t percentage) { display.Update(percentage); });
    cipher.SetExistingOutputs(settings.force ? ExistingFile::Replace : ExistingFile::Keep);
    const bool encrypt = settings.direction == Direction::Encrypt;

    RunResult result;
    const auto fail = [&](const Item& item, const std::string& reason, int exitCode) {
        display.Problem(ShownName(item.source) + ": " + reason);
        ++result.failed;
        result.exitCode = std::max(result.exitCode, exitCode);
    };
    for (const auto& item : items) {
        display.Start(ShownName(item.source), item.size);
        Sha256 written;
        // Held from before the cipher opens it, so that what is destroyed is what was processed.
        std::optional<HeldSource> held;
        if (settings.deleteSources) {
            held.emplace(HeldSource::Open(item.source));
            cipher.SetPlainDataObserver(
                [&](std::span<const std::uint8_t> plain) { written.Update(plain); });
        }
        const auto processed = encrypt ? cipher.EncryptFile(item.source, item.output, passPhrase)
                                       : cipher.DecryptFile(item.source, item.output, passPhrase);
        cipher.SetPlainDataObserver(nullptr);
        if (!processed) {
            fail(item, ErrorText(processed.error()), ExitCodeFor(processed.error()));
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
                Error notAsWritten;
                notAsWritten.kind = ErrorKind::NotAsWritten;
                notAsWritten.path = item.output;
                const std::string why = readBack ? "" : " (" + ErrorText(readBack.error()) + ")";
                fail(item, ErrorText(notAsWritten) + why + "; the source is kept", 3);
                continue;
            }
            const auto unchanged = held->Release();
            if (!unchanged) {
                fail(item, ErrorText(unchanged.error()) + "; it is kept", 3);
                continue;
            }
            if (auto destroyed = DestroyFile(item.source, *unchanged); !destroyed) {
                fail(item, "the output is verified, but the source remains: " + destroyed.error(),
                     3);
                continue;
            }
        }
        ++result.done;
        result.bytes += item.size;
    }
    return result;
}
