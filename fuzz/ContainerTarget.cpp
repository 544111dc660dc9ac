// The container reader. The input is a pass phrase (its length in the first byte, then its
// Windows-1252 bytes) and a body. The body is decrypted whole, streamed from a file and as text:
// all three agree; a container that decrypts is written again from its own filler words to the
// same bytes when it has the zero tail this system writes; and the body taken as plain data
// comes back through every encryption and decryption.
#include "FillerScript.h"
#include "Scratch.h"
#include "Target.h"

#include "core/common/Windows1252.h"
#include "core/crypto/Cbc.h"
#include "core/crypto/Container.h"
#include "core/crypto/PassPhrase.h"
#include "core/crypto/TwofishKey.h"
#include "core/crypto/clsTwofish.h"

#include <algorithm>
#include <expected>
#include <filesystem>

namespace {

// Checks one input against several readers and writers of the same container format.
// CheckContainer clears the scratch folder, splits the input and, for an empty pass phrase, only
// checks that both byte operations refuse it. Otherwise DecryptWhole gives the reference Outcome,
// which the empty-phrase call, both file readers and the text form must match. Only a body that
// decrypted goes on to CheckWrittenAgain, while CheckRoundTrip takes the body as plain data either
// way. An encryption that should succeed draws its filler words from a script set shortly before
// it.
constexpr std::size_t kLongestPassPhrase = 40;

struct Case {
    PassPhrase passPhrase;
    Bytes body;
};

// The first byte modulo 41 gives the pass phrase length, capped at the bytes that follow. The
// input FF FF FF 7F gives 255 % 41 = 9, capped to 3, so its body is empty. An empty input leaves
// both parts empty.
Case Parse(Input input) {
    Case parsed;
    if (input.empty()) {
        return parsed;
    }
    const std::size_t length =
        std::min<std::size_t>(input[0] % (kLongestPassPhrase + 1), input.size() - 1);
    const auto* phrase = reinterpret_cast<const char*>(input.data() + 1);
    parsed.passPhrase = PassPhrase::FromText(DecodeWindows1252(std::string_view(phrase, length)));
    parsed.body.assign(input.begin() + 1 + static_cast<std::ptrdiff_t>(length), input.end());
    return parsed;
}

std::wstring AsText(const Bytes& bytes) {
    return DecodeWindows1252(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Progress runs from 0 to 100 without going back.
class ProgressWatch {
  public:
    // The handler holds this object's address, so the watch must stay in place for as long as the
    // cipher can raise Progress.
    explicit ProgressWatch(clsTwofish& cipher) {
        cipher.SetProgressHandler([this](std::int32_t percentage) {
            Expect(percentage >= 0 && percentage <= 100, "Progress outside 0..100");
            Expect(percentage >= m_last, "Progress went back");
            m_last = percentage;
            ++m_events;
        });
    }
    void Restart() {
        m_last = 0;
        m_events = 0;
    }
    bool Complete() const { return m_last == 100; }
    int Events() const { return m_events; }

  private:
    std::int32_t m_last = 0;
    int m_events = 0;
};

using Outcome = std::expected<Bytes, Error>;

// Two successes must match in every byte, two failures only in the kind of error.
bool SameOutcome(const Outcome& a, const Outcome& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return a ? *a == *b : a.error().kind == b.error().kind;
}

Outcome DecryptWhole(clsTwofish& cipher, ProgressWatch& progress, const Case& c) {
    // Each operation counts from the start again; without the restart the watch would take that
    // for going back.
    progress.Restart();
    Bytes buffer = c.body;
    if (auto done = cipher.DecryptByte(buffer, c.passPhrase); !done) {
        return std::unexpected(done.error());
    }
    Expect(progress.Complete(), "DecryptByte succeeded without Progress reaching 100");
    return buffer;
}

// Only the input file may be left in the scratch folder after a decryption that failed.
bool OnlyInputLeft() {
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(ScratchFolder())) {
        ++files;
    }
    // A bare count is enough because CheckContainer emptied the folder and CheckStreaming has
    // written just the source since.
    return files == 1;
}

void CheckStreaming(clsTwofish& cipher, ProgressWatch& progress, const Case& c,
                    const Outcome& whole) {
    const auto source = ScratchFolder() / "body.zyr";
    const auto destination = ScratchFolder() / "body";
    WriteWholeFile(source, c.body);

    progress.Restart();
    Bytes read;
    Outcome streamed = Bytes();
    // Parts may already have been handed over when the call fails. They are dropped then, and only
    // the error is compared.
    if (auto done = cipher.ReadContainer(source, c.passPhrase,
                                         [&](std::span<const std::uint8_t> part) {
                                             read.insert(read.end(), part.begin(), part.end());
                                         });
        !done) {
        streamed = std::unexpected(done.error());
    } else {
        streamed = read;
    }
    Expect(SameOutcome(streamed, whole), "ReadContainer and DecryptByte disagree");
    Expect(progress.Events() == 0, "ReadContainer raised Progress");

    progress.Restart();
    Outcome decrypted = Bytes();
    if (auto done = cipher.DecryptFile(source, destination, c.passPhrase); !done) {
        decrypted = std::unexpected(done.error());
        Expect(OnlyInputLeft(), "a failed DecryptFile left a file behind");
    } else {
        Expect(progress.Complete(), "DecryptFile succeeded without Progress reaching 100");
        decrypted = ReadWholeFile(destination);
        std::filesystem::remove(destination);
    }
    Expect(SameOutcome(decrypted, whole), "DecryptFile and DecryptByte disagree");
    std::filesystem::remove(source);
}

void CheckTextForm(const Case& c, const Outcome& whole) {
    // A cipher of its own brings no key from the earlier checks. Only success and the text are
    // compared here, not the kind of error.
    clsTwofish cipher;
    const auto text = cipher.DecryptString(AsText(c.body), c.passPhrase);
    Expect(text.has_value() == whole.has_value() && (!text || *text == AsText(*whole)),
           "DecryptString and DecryptByte disagree");
}

// The plain bytes of a container that decrypted: written again from its own filler words.
void CheckWrittenAgain(const Case& c, const Bytes& plain) {
    clsTwofish cipher;
    // The overhead is the header plus the tail that fills the last 16-byte block. In 12..27, 4
    // plain bytes fit a 16-byte container (overhead 12), while 5 need 32 (overhead 27).
    const std::size_t overhead = c.body.size() - plain.size();
    Expect(overhead >= container::kMinOverhead && overhead <= container::kMaxOverhead,
           "a container decrypted with an overhead outside 12..27");
    twofish::KeySchedule key;
    twofish::ScheduleKey(KeyBytesFor(c.passPhrase), key);
    Bytes raw = c.body;
    // Decrypting with the bare key schedule shows the header and tail, which DecryptByte removes.
    // The encryptor below is a new object too, so both chains begin at the first block.
    CbcDecryptor(key).Process(raw);
    Expect(std::equal(plain.begin(), plain.end(), raw.begin() + container::kHeaderSize),
           "the plain bytes are not those after the header");
    Bytes again = raw;
    CbcEncryptor(key).Process(again);
    Expect(again == c.body, "CBC encryption does not undo CBC decryption");

    // A container with other tail bytes can decrypt as well, but EncryptByte would not reproduce
    // them, so the byte comparison below is limited to zero tails.
    const bool zeroTail = std::all_of(
        raw.begin() + static_cast<std::ptrdiff_t>(container::kHeaderSize + plain.size()), raw.end(),
        [](std::uint8_t b) { return b == 0; });
    // Bytes 3 and 7 end the two filler words. With either at 0x80 or above the byte comparison is
    // skipped, but the encryption and its use of the script are still checked.
    const bool ownFiller = raw[3] < 0x80 && raw[7] < 0x80;
    ScriptFiller(Input(raw).first(8));
    Bytes written = plain;
    Expect(cipher.EncryptByte(written, c.passPhrase).has_value(), "EncryptByte failed");
    Expect(FillerScriptUsedUp(), "EncryptByte did not draw exactly its two filler words");
    if (zeroTail && ownFiller) {
        Expect(written == c.body, "a container written again from its filler words differs");
    }
}

// The body as plain data: through both encryptions, which agree, and back through every reader.
void CheckRoundTrip(const Case& c, Input input) {
    clsTwofish cipher;
    std::uint8_t filler[8];
    std::uint64_t hash = InputHash(input);
    // Taking the filler from the input's hash, lowest byte first, makes the same input give the
    // same containers on each run.
    for (auto& byte : filler) {
        byte = static_cast<std::uint8_t>(hash);
        hash >>= 8;
    }
    ScriptFiller(filler);
    Bytes encrypted = c.body;
    Expect(cipher.EncryptByte(encrypted, c.passPhrase).has_value(), "EncryptByte failed");
    Expect(FillerScriptUsedUp(), "EncryptByte did not draw exactly its two filler words");
    Expect(encrypted.size() == container::ContainerLength(c.body.size()),
           "a container of the wrong length");

    const auto plainFile = ScratchFolder() / "plain";
    const auto containerFile = ScratchFolder() / "plain.zyr";
    WriteWholeFile(plainFile, c.body);
    // The encryption above used up the script. Setting the same bytes again is what lets the two
    // containers be compared byte for byte.
    ScriptFiller(filler);
    Expect(cipher.EncryptFile(plainFile, containerFile, c.passPhrase).has_value(),
           "EncryptFile failed");
    Expect(FillerScriptUsedUp(), "EncryptFile did not draw exactly its two filler words");
    Expect(ReadWholeFile(containerFile) == encrypted, "EncryptFile and EncryptByte differ");

    Bytes decrypted = encrypted;
    Expect(cipher.DecryptByte(decrypted, c.passPhrase).has_value() && decrypted == c.body,
           "EncryptByte's container does not decrypt to the plain data");
    // The plain file goes first, so that the bytes read back below can only come from DecryptFile
    // and not from the original.
    std::filesystem::remove(plainFile);
    Expect(cipher.DecryptFile(containerFile, plainFile, c.passPhrase).has_value() &&
               ReadWholeFile(plainFile) == c.body,
           "EncryptFile's container does not decrypt to the plain data");
    std::filesystem::remove(plainFile);
    std::filesystem::remove(containerFile);

    ScriptFiller(filler);
    const auto text = cipher.EncryptString(AsText(c.body), c.passPhrase);
    Expect(FillerScriptUsedUp(), "EncryptString did not draw exactly its two filler words");
    Expect(text.has_value() && *text == AsText(encrypted), "EncryptString and EncryptByte differ");
}

// Without any key set, an empty pass phrase is refused by every operation.
void CheckWithoutKey(const Case& c) {
    clsTwofish cipher;
    Bytes buffer = c.body;
    const auto decrypted = cipher.DecryptByte(buffer, c.passPhrase);
    Expect(!decrypted && decrypted.error().kind == ErrorKind::NoKey,
           "DecryptByte without a key was not refused");
    const auto encrypted = cipher.EncryptByte(buffer, c.passPhrase);
    Expect(!encrypted && encrypted.error().kind == ErrorKind::NoKey,
           "EncryptByte without a key was not refused");
    Expect(FillerScriptUsedUp(), "a refused EncryptByte drew filler words");
}

void CheckContainer(Input input) {
    // Files left from an earlier input would upset the count in OnlyInputLeft.
    ClearScratchFolder();
    const Case c = Parse(input);
    if (c.passPhrase.Empty()) {
        CheckWithoutKey(c);
        return;
    }
    clsTwofish cipher;
    ProgressWatch progress(cipher);
    const Outcome whole = DecryptWhole(cipher, progress, c);
    // This holds in one direction only: a body of possible length may still fail to decrypt.
    if (!container::IsPossibleContainerLength(c.body.size())) {
        Expect(!whole, "a body of impossible length decrypted");
    }
    if (!whole) {
        // A body of impossible length must give this same error, not one of its own.
        Expect(whole.error().kind == ErrorKind::WrongPassPhrase &&
                   whole.error().number == clsTwofish::kErrorNumber,
               "a failed decryption is not the wrong-pass-phrase error");
    }
    // An empty pass phrase uses the key that the last operation set.
    progress.Restart();
    Bytes again = c.body;
    // This has to follow DecryptWhole on the same cipher. It is checked after a failed decryption
    // too, so the key must stay set even when the body was refused.
    const auto lastKey = cipher.DecryptByte(again, PassPhrase{});
    Expect(SameOutcome(lastKey ? Outcome(again) : Outcome(std::unexpected(lastKey.error())), whole),
           "an empty pass phrase did not use the last key");
    CheckStreaming(cipher, progress, c, whole);
    CheckTextForm(c, whole);
    if (whole) {
        CheckWrittenAgain(c, *whole);
    }
    CheckRoundTrip(c, input);
}

} // namespace

FuzzTarget ContainerTarget() {
    constexpr std::size_t kChunk = 4 << 20;     // the file operations' chunk
    constexpr std::size_t kThreads = 256 << 10; // decryption shares out from here
    return {"container",
            "containers decrypted whole, streamed and as text agree; written again byte for byte",
            kChunk + 64,
            {std::string("\x04Ofen", 5), std::string("\x08Schatz99", 9), std::string(16, '\0'),
             "\xFF\xFF\xFF\x7F", "\x0C\x00\x00\x00", std::string("\x1B\0\0\0", 4)},
            {1, 16, 17, 28, 33, 44, 49, kThreads + 1, kThreads + 17, kChunk + 1, kChunk + 17,
             kChunk + 33},
            CheckContainer};
}
