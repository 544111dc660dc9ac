// The system's cipher object: the pass-phrase key rule and the container operations on buffers,
// files and texts, reporting their progress through the Progress event.
#pragma once

#include "core/common/Error.h"
#include "core/crypto/PassPhrase.h"
#include "core/files/FileIo.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twofish {
struct KeySchedule;
}

class clsTwofish {
  public:
    // The number every container error carries (-2147221504 as a signed 32-bit value).
    static constexpr std::int32_t kErrorNumber = static_cast<std::int32_t>(0x80040000u);

    using ProgressHandler = std::function<void(std::int32_t percentage)>;
    using PlainDataObserver = std::function<void(std::span<const std::uint8_t>)>;

    // Errors are reported as kinds with their details; the callers give them their texts.
    clsTwofish();
    ~clsTwofish();
    clsTwofish(const clsTwofish&) = delete;
    clsTwofish& operator=(const clsTwofish&) = delete;

    // The Progress event: 0 to 100, raised on the caller's thread.
    void SetProgressHandler(ProgressHandler handler);

    // Sees every plain byte of the file operations, in order and on the caller's thread: as
    // EncryptFile reads it and as DecryptFile produces it (so a caller can digest the data without
    // reading it twice).
    void SetPlainDataObserver(PlainDataObserver observer);

    // Whether EncryptFile and DecryptFile replace a file that stands under the destination name
    // when their output moves in; they replace it unless told to keep it.
    void SetExistingOutputs(ExistingFile existing);

    // Where EncryptFile and DecryptFile hand their finished output, with the time and permissions
    // it is to carry, instead of committing it themselves: to a caller that lands the outputs of
    // several files together (core/files/OutputLanding.h). Empty: each output commits itself.
    using OutputHandover =
        std::function<void(AtomicOutputFile output, const std::optional<ModifiedTime>& modified,
                           const std::optional<std::uint32_t>& permissions)>;
    void SetOutputHandover(OutputHandover handover);

    // How many threads decrypt one file (0: one per hardware thread). A caller running several
    // files at once gives each its share, so the machine is used once, not once per file.
    void SetDecryptionWorkers(unsigned workers);

    // The Key property: replaces the whole key state.
    void Key(std::wstring_view passPhrase);
    void Key(const PassPhrase& passPhrase);

    // Every operation first sets the key from a non-empty pass phrase; an empty one uses the last
    // key.
    std::expected<void, Error> EncryptByte(std::vector<std::uint8_t>& buffer,
                                           const PassPhrase& passPhrase);
    std::expected<void, Error> DecryptByte(std::vector<std::uint8_t>& buffer,
                                           const PassPhrase& passPhrase);
    // The source is read through `opened` when given: the caller's own handle on it, not read from
    // before, so that the file is opened once for all the run does with it. Otherwise it is
    // opened here by its name.
    std::expected<void, Error> EncryptFile(const std::filesystem::path& source,
                                           const std::filesystem::path& destination,
                                           const PassPhrase& passPhrase,
                                           InputFile* opened = nullptr);
    std::expected<void, Error> DecryptFile(const std::filesystem::path& source,
                                           const std::filesystem::path& destination,
                                           const PassPhrase& passPhrase,
                                           InputFile* opened = nullptr);
    // Decrypts a container file without writing anything or raising Progress: the plain bytes go to
    // the sink. For reading back a container that was just written.
    std::expected<void, Error> ReadContainer(const std::filesystem::path& source,
                                             const PassPhrase& passPhrase,
                                             const PlainDataObserver& sink);
    std::expected<std::wstring, Error> EncryptString(std::wstring_view text,
                                                     const PassPhrase& passPhrase);
    std::expected<std::wstring, Error> DecryptString(std::wstring_view text,
                                                     const PassPhrase& passPhrase);

  private:
    std::expected<void, Error> Land(AtomicOutputFile output,
                                    const std::optional<ModifiedTime>& modified,
                                    const std::optional<std::uint32_t>& permissions);
    std::expected<void, Error> PrepareKey(const PassPhrase& passPhrase, const char* source);
    void RaiseProgress(std::int32_t percentage);
    using PlainWriter = std::function<std::expected<void, Error>(std::span<const std::uint8_t>)>;
    // Streams the container `input` (named `source`) through the length test (on its first
    // block, before `begin`) and the decryption; the plain bytes go to `observe` on this thread
    // and to `write` (either may be empty).
    std::expected<void, Error>
    DecryptStream(InputFile& input, const std::filesystem::path& source,
                  const PassPhrase& passPhrase, const char* routine, bool raiseProgress,
                  const std::function<std::expected<void, Error>()>& begin,
                  const PlainDataObserver& observe, const PlainWriter& write);

    std::unique_ptr<twofish::KeySchedule> m_key;
    ProgressHandler m_progress;
    PlainDataObserver m_plainObserver;
    ExistingFile m_existingOutputs = ExistingFile::Replace;
    OutputHandover m_handover;
    unsigned m_decryptionWorkers = 0;
};
