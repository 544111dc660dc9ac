// Container operations. Files stream through a fixed-size chunk, so memory stays bounded and the
// bytes written are exactly those of the whole-buffer form; a destination appears only complete.
#include "core/crypto/clsTwofish.h"

#include "core/common/AnsiCodePage.h"
#include "core/crypto/Cbc.h"
#include "core/crypto/Container.h"
#include "core/crypto/ProgressRule.h"
#include "core/crypto/SecureBuffer.h"
#include "core/crypto/TwofishKey.h"
#include "core/files/ChunkPipeline.h"
#include "core/files/FileIo.h"
#include "core/files/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Encrypts and decrypts containers held in buffers, files and strings, with one key schedule kept
// in m_key. Each operation goes through PrepareKey before it builds a cipher object. The buffer
// forms work in place; the file forms pass chunks through read, transform and write steps, while a
// single CBC object carries the chain from chunk to chunk, so chunks must be transformed in order.
// DecryptStream serves both DecryptFile, which writes, and ReadContainer, which only hands plain
// data to a sink. Finished files leave through Land, and 100 percent is reported after that.
constexpr std::size_t kChunkSize = 4 << 20; // a multiple of the block size

// Decryption runs on several threads once there is enough data to share out.
std::unique_ptr<WorkerPool> PoolFor(std::uint64_t bytes, unsigned chosen) {
    // Zero leaves the number to the hardware. One worker, or less than 256 KiB of data, gives no
    // pool, and the decryptor is then handed a null pointer.
    const unsigned workers = chosen == 0 ? WorkerPool::HardwareWorkers() : chosen;
    if (workers <= 1 || bytes < (256u << 10)) {
        return nullptr;
    }
    return std::make_unique<WorkerPool>(workers);
}

// The plain bytes that a chunk at `offset` of the container holds, between the header and the
// zero tail that ends at container offset `plainEnd`.
std::span<std::uint8_t> PlainPart(std::span<std::uint8_t> chunk, std::uint64_t offset,
                                  std::uint64_t plainEnd) {
    // Both ends are worked out as container offsets and made relative to the chunk only at the
    // end. In a chunk that starts past the header, first equals offset and the span begins at the
    // chunk's first byte.
    const std::uint64_t first = std::max<std::uint64_t>(offset, container::kHeaderSize);
    const std::uint64_t last = std::min<std::uint64_t>(offset + chunk.size(), plainEnd);
    if (first >= last) {
        // Reached when the chunk holds nothing but header or zero tail, and also when the plain
        // data is empty. Without this exit last - first could wrap.
        return chunk.first(0);
    }
    return chunk.subspan(static_cast<std::size_t>(first - offset),
                         static_cast<std::size_t>(last - first));
}

// Raises, in order, every event of the blocks before `end` that have all been processed at once.
template <class Raise> void RaiseEventsBefore(ProgressRule& rule, std::uint64_t end, Raise raise) {
    // Raise moves the threshold on, which is what lets the loop end; the offset is therefore asked
    // for afresh each time.
    while (rule.NextEventOffset() < end) {
        raise(rule.Raise(rule.NextEventOffset()));
    }
}

// The buffer operations have no file to name and leave the path empty.
Error CipherError(ErrorKind kind, const char* source, const std::filesystem::path& path = {}) {
    Error error;
    error.number = clsTwofish::kErrorNumber;
    error.source = source;
    error.kind = kind;
    error.path = path;
    return error;
}

// Runs `process` over data that starts at stream offset `base`, cut so that every block that
// raises Progress is the last one of a piece: the event is raised before the next block is
// processed.
template <class Process, class Raise>
void ProcessWithProgress(std::span<std::uint8_t> data, std::uint64_t base, ProgressRule& rule,
                         Process process, Raise raise) {
    std::size_t done = 0;
    while (done < data.size()) {
        // Read again for each piece, since the Raise below sets the next threshold.
        const std::uint64_t event = rule.NextEventOffset();
        std::size_t end = data.size();
        const bool eventHere = event >= base + done && event < base + data.size();
        if (eventHere) {
            // The event offset is the start of a block, so 16 more bytes take that block into the
            // piece. With base 0, 64 bytes of data and an event at 32, the first piece is bytes 0
            // to 47; the event follows, and bytes 48 to 63 come next if no other event falls
            // there.
            end = static_cast<std::size_t>(event - base) + 16;
        }
        process(data.subspan(done, end - done));
        if (eventHere) {
            raise(rule.Raise(event));
        }
        done = end;
    }
}

// The source opened once: its size, time and data all come from this handle. Only when it cannot
// be opened is its name looked at again, to tell a file that is not there (or no file) from one
// that cannot be read.
std::expected<InputFile, Error> OpenSource(const std::filesystem::path& source,
                                           const char* routine) {
    auto input = InputFile::Open(source);
    // When the name still has a length, the error from opening is passed on unchanged.
    if (!input && !FileLengthOf(source)) {
        return std::unexpected(CipherError(ErrorKind::SourceMissing, routine, source));
    }
    return input;
}

// The caller's handle on the source when it has one, else the source opened into `own`.
std::expected<InputFile*, Error> SourceFile(InputFile* opened, std::optional<InputFile>& own,
                                            const std::filesystem::path& source,
                                            const char* routine) {
    if (opened != nullptr) {
        return opened;
    }
    auto input = OpenSource(source, routine);
    if (!input) {
        return std::unexpected(input.error());
    }
    // The returned pointer refers into the caller's optional, so own has to outlive every use of
    // it.
    own.emplace(std::move(*input));
    return &*own;
}

} // namespace

clsTwofish::clsTwofish() = default;

clsTwofish::~clsTwofish() = default;

void clsTwofish::SetProgressHandler(ProgressHandler handler) {
    m_progress = std::move(handler);
}

// The observer sees the plain data of EncryptFile and DecryptFile. The buffer operations do not
// call it, and ReadContainer uses its own sink instead.
void clsTwofish::SetPlainDataObserver(PlainDataObserver observer) {
    m_plainObserver = std::move(observer);
}

void clsTwofish::SetExistingOutputs(ExistingFile existing) {
    m_existingOutputs = existing;
}

void clsTwofish::SetOutputHandover(OutputHandover handover) {
    m_handover = std::move(handover);
}

std::expected<void, Error> clsTwofish::Land(AtomicOutputFile output,
                                            const std::optional<ModifiedTime>& modified,
                                            const std::optional<std::uint32_t>& permissions) {
    // With a handover set, the receiver gets the output uncommitted, together with the time and
    // permissions to apply. Success then means handed over, not committed.
    if (m_handover) {
        m_handover(std::move(output), modified, permissions);
        return {};
    }
    return output.Commit(modified, permissions);
}

void clsTwofish::SetDecryptionWorkers(unsigned workers) {
    m_decryptionWorkers = workers;
}

void clsTwofish::Key(std::wstring_view passPhrase) {
    Key(PassPhrase::FromText(passPhrase));
}

void clsTwofish::Key(const PassPhrase& passPhrase) {
    const SecureBytes keyBytes = KeyBytesFor(passPhrase);
    // The new schedule is completed apart and then replaces the old one, so m_key never points to
    // a half-built schedule.
    auto schedule = std::make_unique<twofish::KeySchedule>();
    twofish::ScheduleKey(keyBytes, *schedule);
    m_key = std::move(schedule);
}

std::expected<void, Error> clsTwofish::PrepareKey(const PassPhrase& passPhrase,
                                                  const char* source) {
    // An empty pass phrase means the key set earlier stays in use; it is an error only if there is
    // none. A pass phrase that is given replaces that key for later calls too.
    if (!passPhrase.Empty()) {
        Key(passPhrase);
    }
    if (!m_key) {
        return std::unexpected(CipherError(ErrorKind::NoKey, source));
    }
    return {};
}

void clsTwofish::RaiseProgress(std::int32_t percentage) {
    if (m_progress) {
        m_progress(percentage);
    }
}

std::expected<void, Error> clsTwofish::EncryptByte(std::vector<std::uint8_t>& buffer,
                                                   const PassPhrase& passPhrase) {
    constexpr const char* kSource = "clsTwofish.EncryptByte";
    if (auto keyed = PrepareKey(passPhrase, kSource); !keyed) {
        return keyed;
    }
    const std::uint64_t plainLength = buffer.size();
    // Checked before the length is narrowed to 32 bits for the header.
    if (plainLength > container::kMaxPlainLength) {
        return std::unexpected(CipherError(ErrorKind::TooLarge, kSource));
    }
    const std::uint64_t total = container::ContainerLength(plainLength);
    // The order matters. The buffer grows first to make room for the shift, the data then moves up
    // over itself, hence memmove, and the header goes in last because it overwrites where the data
    // began. The bytes that resize added behind the data remain zero and form the tail.
    buffer.resize(static_cast<std::size_t>(total));
    std::memmove(buffer.data() + container::kHeaderSize, buffer.data(),
                 static_cast<std::size_t>(plainLength));
    container::WriteHeader(buffer.data(), static_cast<std::int32_t>(plainLength));

    ProgressRule rule(total);
    CbcEncryptor encryptor(*m_key);
    ProcessWithProgress(
        buffer, 0, rule, [&](std::span<std::uint8_t> piece) { encryptor.Process(piece); },
        [this](std::int32_t percentage) { RaiseProgress(percentage); });
    // Events carry the offset of a block's start, so the last one usually falls short. With a
    // total of 32 and a last event at 16, Raise gives 50, and 100 is still to be reported.
    if (rule.Last() != 100) {
        RaiseProgress(100);
    }
    return {};
}

std::expected<void, Error> clsTwofish::DecryptByte(std::vector<std::uint8_t>& buffer,
                                                   const PassPhrase& passPhrase) {
    constexpr const char* kSource = "clsTwofish.DecryptByte";
    if (auto keyed = PrepareKey(passPhrase, kSource); !keyed) {
        return keyed;
    }
    const std::uint64_t total = buffer.size();
    // A size this system cannot have written is refused before a block is read past the end.
    if (!container::IsPossibleContainerLength(total)) {
        return std::unexpected(CipherError(ErrorKind::WrongPassPhrase, kSource));
    }
    ProgressRule rule(total);
    const auto pool = PoolFor(total, m_decryptionWorkers);
    // The whole buffer is decrypted in place before the length can be tested, so after a failed
    // test the caller's original bytes are gone.
    CbcDecryptor(*m_key).Process(buffer, pool.get());
    // Events are raised here in one run, after all blocks are done, and therefore also when the
    // length test below fails.
    RaiseEventsBefore(rule, total, [this](std::int32_t percentage) { RaiseProgress(percentage); });
    const std::int32_t plainLength = container::ReadStoredLength(buffer.data());
    if (!container::IsAcceptedLength(total, plainLength)) {
        return std::unexpected(CipherError(ErrorKind::WrongPassPhrase, kSource));
    }
    // The plain data moves to the front before the buffer shrinks; the other way round, its last
    // bytes would be cut off.
    std::memmove(buffer.data(), buffer.data() + container::kHeaderSize,
                 static_cast<std::size_t>(plainLength));
    buffer.resize(static_cast<std::size_t>(plainLength));
    if (rule.Last() != 100) {
        RaiseProgress(100);
    }
    return {};
}

std::expected<void, Error> clsTwofish::EncryptFile(const std::filesystem::path& source,
                                                   const std::filesystem::path& destination,
                                                   const PassPhrase& passPhrase,
                                                   InputFile* opened) {
    constexpr const char* kSource = "clsTwofish.EncryptFile";
    std::optional<InputFile> own;
    const auto input = SourceFile(opened, own, source, kSource);
    if (!input) {
        return std::unexpected(input.error());
    }
    InputFile& file = **input;
    if (auto keyed = PrepareKey(passPhrase, kSource); !keyed) {
        return keyed;
    }
    const std::uint64_t plainLength = file.Size();
    // Tested before the output is created, so a source that is too large leaves the destination
    // alone.
    if (plainLength > container::kMaxPlainLength) {
        return std::unexpected(CipherError(ErrorKind::TooLarge, kSource, source));
    }
    auto output = AtomicOutputFile::Create(destination, m_existingOutputs);
    if (!output) {
        return std::unexpected(output.error());
    }

    const std::uint64_t total = container::ContainerLength(plainLength);
    const std::uint64_t plainEnd = container::kHeaderSize + plainLength;
    ProgressRule rule(total);
    CbcEncryptor encryptor(*m_key);
    const auto read = [&](std::span<std::uint8_t> chunk,
                          std::uint64_t offset) -> std::expected<void, Error> {
        // Clearing the chunk supplies the zero tail, because the read below fills only the plain
        // part.
        std::fill(chunk.begin(), chunk.end(), 0);
        if (offset == 0) {
            container::WriteHeader(chunk.data(), static_cast<std::int32_t>(plainLength));
        }
        // The read takes no offset: it continues where the previous one stopped, so chunks have to
        // be requested in ascending order.
        return file.Read(PlainPart(chunk, offset, plainEnd));
    };
    const auto encrypt = [&](std::span<std::uint8_t> chunk,
                             std::uint64_t offset) -> std::expected<void, Error> {
        // The observer must run first, since encryption overwrites the chunk in place.
        if (m_plainObserver) {
            m_plainObserver(PlainPart(chunk, offset, plainEnd));
        }
        ProcessWithProgress(
            chunk, offset, rule, [&](std::span<std::uint8_t> part) { encryptor.Process(part); },
            [this](std::int32_t percentage) { RaiseProgress(percentage); });
        return {};
    };
    const auto write = [&](std::span<std::uint8_t> chunk, std::uint64_t) {
        return output->Write(chunk);
    };
    if (auto streamed = RunChunkPipeline<SecureBytes>(total, kChunkSize, read, encrypt, write);
        !streamed) {
        // Returning here drops the output without reaching Land, so nothing is committed.
        return streamed;
    }
    // The container carries the source's modification time and permissions.
    if (auto committed = Land(std::move(*output), file.LastModified(), PermissionsOf(source));
        !committed) {
        return committed;
    }
    // Unconditional, unlike in the buffer form, and only after Land has succeeded.
    RaiseProgress(100);
    return {};
}

// Decrypts a container chunk by chunk for two kinds of caller. begin runs once, after the stored
// length is accepted and before anything is written, so it is the place to create an output.
// observe and write may both be empty; when both are set, observe sees a chunk's plain part before
// write does. Errors carry the caller's routine name.
std::expected<void, Error>
clsTwofish::DecryptStream(InputFile& input, const std::filesystem::path& source,
                          const PassPhrase& passPhrase, const char* routine, bool raiseProgress,
                          const std::function<std::expected<void, Error>()>& begin,
                          const PlainDataObserver& observe, const PlainWriter& write) {
    if (auto keyed = PrepareKey(passPhrase, routine); !keyed) {
        return keyed;
    }
    const std::uint64_t total = input.Size();
    // The first step below takes 16 bytes from the first chunk and relies on this check.
    if (!container::IsPossibleContainerLength(total)) {
        return std::unexpected(CipherError(ErrorKind::WrongPassPhrase, routine, source));
    }

    ProgressRule rule(total);
    CbcDecryptor decryptor(*m_key);
    const auto pool = PoolFor(total, m_decryptionWorkers);
    const auto raise = [&](std::int32_t percentage) {
        // The rule advances either way; only the report is held back.
        if (raiseProgress) {
            RaiseProgress(percentage);
        }
    };
    std::uint64_t plainEnd = 0; // known once the first block is decrypted
    const auto read = [&](std::span<std::uint8_t> chunk, std::uint64_t) {
        return input.Read(chunk);
    };
    const auto decrypt = [&](std::span<std::uint8_t> chunk,
                             std::uint64_t offset) -> std::expected<void, Error> {
        std::span<std::uint8_t> rest = chunk;
        if (offset == 0) {
            // The length test needs only the first block: a wrong pass phrase writes nothing at
            // all.
            decryptor.Process(chunk.first(16));
            const std::int32_t plainLength = container::ReadStoredLength(chunk.data());
            if (!container::IsAcceptedLength(total, plainLength)) {
                return std::unexpected(CipherError(ErrorKind::WrongPassPhrase, routine, source));
            }
            // Set while the first chunk is decrypted, ahead of the observe and store steps that
            // need it to leave out the zero tail.
            plainEnd = container::kHeaderSize + static_cast<std::uint64_t>(plainLength);
            if (auto begun = begin(); !begun) {
                return begun;
            }
            // The same decryptor goes on from the second block, so the chain is kept and the first
            // block is not decrypted twice.
            rest = chunk.subspan(16);
        }
        decryptor.Process(rest, pool.get());
        // Pool workers finish the chunk as a whole, so its events follow together instead of block
        // by block as in encryption.
        RaiseEventsBefore(rule, offset + chunk.size(), raise);
        if (observe) {
            observe(PlainPart(chunk, offset, plainEnd));
        }
        return {};
    };
    const auto store = [&](std::span<std::uint8_t> chunk,
                           std::uint64_t offset) -> std::expected<void, Error> {
        if (write) {
            return write(PlainPart(chunk, offset, plainEnd));
        }
        return {};
    };
    return RunChunkPipeline<SecureBytes>(total, kChunkSize, read, decrypt, store);
}

std::expected<void, Error> clsTwofish::DecryptFile(const std::filesystem::path& source,
                                                   const std::filesystem::path& destination,
                                                   const PassPhrase& passPhrase,
                                                   InputFile* opened) {
    constexpr const char* kSource = "clsTwofish.DecryptFile";
    std::optional<InputFile> own;
    const auto input = SourceFile(opened, own, source, kSource);
    if (!input) {
        return std::unexpected(input.error());
    }
    std::optional<AtomicOutputFile> output; // created once the length test has passed
    const auto begin = [&]() -> std::expected<void, Error> {
        auto created = AtomicOutputFile::Create(destination, m_existingOutputs);
        if (!created) {
            return std::unexpected(created.error());
        }
        output.emplace(std::move(*created));
        return {};
    };
    // Dereferencing output relies on begin having filled it before the first write.
    const auto write = [&](std::span<const std::uint8_t> plain) { return output->Write(plain); };
    if (auto done = DecryptStream(**input, source, passPhrase, kSource, true, begin,
                                  m_plainObserver, write);
        !done) {
        return done;
    }
    // The restored file carries the container's modification time (of the file read, from its
    // handle) and permissions.
    if (auto committed = Land(std::move(*output), (*input)->LastModified(), PermissionsOf(source));
        !committed) {
        return committed;
    }
    RaiseProgress(100);
    return {};
}

// The sink receives plain data piece by piece, so it may already hold some when a later read
// fails; only a successful return says that the data is complete. Progress is not raised, and with
// no writer nothing is stored.
std::expected<void, Error> clsTwofish::ReadContainer(const std::filesystem::path& source,
                                                     const PassPhrase& passPhrase,
                                                     const PlainDataObserver& sink) {
    constexpr const char* kSource = "clsTwofish.ReadContainer";
    auto input = OpenSource(source, kSource);
    if (!input) {
        return std::unexpected(input.error());
    }
    const auto begin = []() -> std::expected<void, Error> { return {}; };
    return DecryptStream(*input, source, passPhrase, kSource, false, begin, sink, nullptr);
}

std::expected<std::wstring, Error> clsTwofish::EncryptString(std::wstring_view text,
                                                             const PassPhrase& passPhrase) {
    // Conversion comes first, so the length stored in the header counts ANSI bytes, not wide
    // characters.
    const std::string ansi = ToAnsi(text);
    std::vector<std::uint8_t> buffer(ansi.begin(), ansi.end());
    if (auto done = EncryptByte(buffer, passPhrase); !done) {
        return std::unexpected(done.error());
    }
    return FromAnsi(std::string(buffer.begin(), buffer.end()));
}

std::expected<std::wstring, Error> clsTwofish::DecryptString(std::wstring_view text,
                                                             const PassPhrase& passPhrase) {
    const std::string ansi = ToAnsi(text);
    std::vector<std::uint8_t> buffer(ansi.begin(), ansi.end());
    // Text whose byte count is no possible container length fails here with the same error as a
    // wrong pass phrase.
    if (auto done = DecryptByte(buffer, passPhrase); !done) {
        return std::unexpected(done.error());
    }
    return FromAnsi(std::string(buffer.begin(), buffer.end()));
}
