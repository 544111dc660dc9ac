// The run: one item after another on one cipher object, as the program keeps one, or several items
// at once (cli/RunAtOnce.cpp). The pass phrase is set for every file, so no item depends on the key
// state another left.
#include "cli/Run.h"

#include "cli/ConsoleName.h"
#include "cli/ErrorText.h"
#include "cli/ItemWork.h"
#include "cli/Options.h"
#include "cli/ProgressDisplay.h"
#include "cli/RunAtOnce.h"
#include "core/crypto/Verify.h"
#include "core/crypto/clsTwofish.h"
#include "core/files/DestroyFile.h"
#include "core/files/FileIo.h"
#include "core/files/HeldSource.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/WorkerPool.h"

#include <algorithm>
#include <optional>

namespace {

int ExitCodeFor(const Error& error) {
    return error.kind == ErrorKind::WrongPassPhrase || error.kind == ErrorKind::TooLarge ||
                   IsExistingOutput(error)
               ? 1
               : 3;
}

ItemOutcome Failed(std::string problem, int exitCode) {
    ItemOutcome outcome;
    outcome.problem = std::move(problem);
    outcome.exitCode = exitCode;
    return outcome;
}

RunResult RunOneByOne(const std::vector<Item>& items, const PassPhrase& passPhrase,
                      const RunSettings& settings, ProgressDisplay& display,
                      const RunSeams& seams) {
    clsTwofish cipher;
    cipher.SetProgressHandler([&](std::int32_t percentage) { display.Update(percentage); });
    cipher.SetExistingOutputs(settings.force ? ExistingFile::Replace : ExistingFile::Keep);
    RunResult result;
    for (const auto& item : items) {
        display.Start(ShownName(item.source), item.size);
        const auto written = [&] {
            display.Finish();
            if (seams.afterOutputWritten) {
                seams.afterOutputWritten(item);
            }
        };
        const ItemOutcome outcome = ProcessItem(cipher, item, passPhrase, settings, written);
        if (!outcome.done) {
            display.Problem(ShownName(item.source) + ": " + outcome.problem);
        }
        AddOutcome(result, item, outcome);
    }
    return result;
}

} // namespace

std::optional<ItemOutcome> ProcessSource(clsTwofish& cipher, const Item& item,
                                         const PassPhrase& passPhrase, const RunSettings& settings,
                                         ItemWork& work) {
    const bool encrypt = settings.direction == Direction::Encrypt;
    // Held from before it is read, and read through the same handle, so that what is destroyed is
    // what was processed.
    if (settings.deleteSources) {
        work.held.emplace(HeldSource::Open(item.source));
        cipher.SetPlainDataObserver(
            [&](std::span<const std::uint8_t> plain) { work.digest.Update(plain); });
    }
    InputFile* const opened = work.held ? work.held->File() : nullptr;
    const auto processed = encrypt
                               ? cipher.EncryptFile(item.source, item.output, passPhrase, opened)
                               : cipher.DecryptFile(item.source, item.output, passPhrase, opened);
    cipher.SetPlainDataObserver(nullptr);
    if (!processed) {
        return Failed(ErrorText(processed.error()), ExitCodeFor(processed.error()));
    }
    return std::nullopt;
}

ItemOutcome EndItem(clsTwofish& cipher, const Item& item, const PassPhrase& passPhrase,
                    const RunSettings& settings, ItemWork& work,
                    const std::optional<Landing>& landing, const std::function<void()>& written) {
    if (landing && !landing->named) {
        return Failed(ErrorText(landing->named.error()), ExitCodeFor(landing->named.error()));
    }
    written();
    if (settings.deleteSources) {
        const bool encrypt = settings.direction == Direction::Encrypt;
        const auto readBack =
            encrypt ? ContainerDigest(cipher, item.output, passPhrase) : FileDigest(item.output);
        if (!readBack || *readBack != work.digest.Final()) {
            Error notAsWritten;
            notAsWritten.kind = ErrorKind::NotAsWritten;
            notAsWritten.path = item.output;
            const std::string why = readBack ? "" : " (" + ErrorText(readBack.error()) + ")";
            return Failed(ErrorText(notAsWritten) + why + "; the source is kept", 3);
        }
        if (auto flushed = landing ? landing->nameFlushed : FlushFolderOf(item.output); !flushed) {
            return Failed("the output is verified, but its folder cannot be flushed (" +
                              ErrorText(flushed.error()) + "), so its name may not survive a " +
                              "crash; the source is kept",
                          3);
        }
        const auto unchanged = work.held->Release();
        if (!unchanged) {
            return Failed(ErrorText(unchanged.error()) + "; it is kept", 3);
        }
        if (auto destroyed = DestroyFile(item.source, *unchanged); !destroyed) {
            return Failed("the output is verified, but the source remains: " +
                              DestroyFailureText(destroyed.error()),
                          3);
        }
    }
    ItemOutcome outcome;
    outcome.done = true;
    return outcome;
}

ItemOutcome ProcessItem(clsTwofish& cipher, const Item& item, const PassPhrase& passPhrase,
                        const RunSettings& settings, const std::function<void()>& written) {
    ItemWork work;
    if (auto failed = ProcessSource(cipher, item, passPhrase, settings, work)) {
        return *failed;
    }
    return EndItem(cipher, item, passPhrase, settings, work, std::nullopt, written);
}

void AddOutcome(RunResult& result, const Item& item, const ItemOutcome& outcome) {
    if (outcome.done) {
        ++result.done;
        result.bytes += item.size;
    } else {
        ++result.failed;
        result.exitCode = std::max(result.exitCode, outcome.exitCode);
    }
}

unsigned JobsFor(unsigned requested, std::size_t items) {
    const unsigned wanted = requested == 0 ? WorkerPool::HardwareWorkers() : requested;
    // Each item at work holds one temporary in the table the interrupt handler empties.
    const std::size_t most = std::min<std::size_t>({items, kMostJobs, kLiveTemporaryPlaces});
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, most)));
}

RunResult RunItems(const std::vector<Item>& items, const PassPhrase& passPhrase,
                   const RunSettings& settings, ProgressDisplay& display, const RunSeams& seams) {
    const unsigned jobs = JobsFor(settings.jobs, items.size());
    if (jobs == 1) {
        return RunOneByOne(items, passPhrase, settings, display, seams);
    }
    return RunAtOnce(items, passPhrase, settings, display, seams, jobs);
}
