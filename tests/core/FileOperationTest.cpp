// Container operations on files: streaming equals the whole-buffer algorithm, destinations appear
// only complete, and failures leave what was there.
#include "CipherFixture.h"
#include "OutputsBeingWritten.h"
#include "TestFiles.h"
#include "core/files/FileIo.h"
#include "core/files/HeldSource.h"
#include "core/files/LiveTemporaries.h"
#include "core/files/ThreadStart.h"

#include <chrono>
#include <filesystem>
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

class FileOperationTest : public CipherFixture {
  protected:
    ScratchFolder folder;
};

// The chunk the file operations stream through is 4 MiB; these sizes put the container's end
// and the plain data's end on either side of chunk boundaries.
TEST_F(FileOperationTest, StreamingWritesExactlyTheWholeBufferBytes) {
    const auto phrase = Phrase(L"stream equality");
    constexpr std::size_t kMiB = 4 << 20; // one chunk
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{4}, std::size_t{5}, std::size_t{4000}, kMiB - 28, kMiB - 13,
          kMiB - 12, kMiB - 11, kMiB, kMiB + 4, 2 * kMiB - 12, 2 * kMiB + 777}) {
        const auto plain = PatternBytes(length, static_cast<std::uint32_t>(length));
        WriteWholeFile(folder / "plain.bin", plain);
        ASSERT_TRUE(cipher.EncryptFile(folder / "plain.bin", folder / "plain.bin.zyr", phrase));
        const auto onDisk = ReadWholeFile(folder / "plain.bin.zyr");
        ASSERT_EQ(onDisk.size(), container::ContainerLength(length)) << length;

        // Recover this container's filler words, then build the same container in memory.
        auto firstBlock = std::vector<std::uint8_t>(onDisk.begin(), onDisk.begin() + 16);
        twofish::KeySchedule key;
        twofish::ScheduleKey(KeyBytesFor(phrase), key);
        CbcDecryptor(key).Process(firstBlock);
        const auto word = [&](int at) {
            return static_cast<std::uint32_t>(firstBlock[static_cast<std::size_t>(at)]) |
                   static_cast<std::uint32_t>(firstBlock[static_cast<std::size_t>(at + 1)]) << 8 |
                   static_cast<std::uint32_t>(firstBlock[static_cast<std::size_t>(at + 2)]) << 16 |
                   static_cast<std::uint32_t>(firstBlock[static_cast<std::size_t>(at + 3)]) << 24;
        };
        const auto expected = BuildContainer(
            phrase, word(0), word(4), static_cast<std::int32_t>(length), plain, onDisk.size());
        EXPECT_TRUE(onDisk == expected) << length;

        ASSERT_TRUE(cipher.DecryptFile(folder / "plain.bin.zyr", folder / "back.bin", phrase));
        EXPECT_TRUE(ReadWholeFile(folder / "back.bin") == plain) << length;
        auto buffer = onDisk;
        ASSERT_TRUE(cipher.DecryptByte(buffer, phrase));
        EXPECT_TRUE(buffer == plain) << length;
    }
    EXPECT_EQ(folder.Listing(),
              (std::vector<std::string>{"back.bin", "plain.bin", "plain.bin.zyr"}));
}

TEST_F(FileOperationTest, FileProgressMatchesTheBufferRule) {
    const struct {
        std::size_t plain;
        std::vector<std::int32_t> expected;
    } cases[] = {{4, {0, 100}},
                 {36, {0, 33, 66, 100}},
                 {3200 - 12, AllPercentages()},
                 {(3 << 20) + 100, AllPercentages()},
                 {(9 << 20) + 100, AllPercentages()}}; // three 4 MiB chunks
    for (const auto& c : cases) {
        WriteWholeFile(folder / "p", PatternBytes(c.plain));
        events.clear();
        ASSERT_TRUE(cipher.EncryptFile(folder / "p", folder / "p.zyr", Phrase(L"progress")));
        EXPECT_EQ(events, c.expected) << "encrypting " << c.plain;
        events.clear();
        ASSERT_TRUE(cipher.DecryptFile(folder / "p.zyr", folder / "q", Phrase(L"progress")));
        EXPECT_EQ(events, c.expected) << "decrypting " << c.plain;
    }
}

// A caller running several files at once gives each decryption fewer threads: any count, one
// included, restores the same bytes with the same Progress events.
TEST_F(FileOperationTest, DecryptionGivesTheSameResultOnAnyNumberOfThreads) {
    const auto plain = PatternBytes((9 << 20) + 100); // three 4 MiB chunks
    WriteWholeFile(folder / "p", plain);
    ASSERT_TRUE(cipher.EncryptFile(folder / "p", folder / "p.zyr", Phrase(L"shared out")));
    for (const unsigned workers : {1u, 2u, 3u, 7u, 0u}) {
        SCOPED_TRACE(workers);
        cipher.SetDecryptionWorkers(workers);
        events.clear();
        ASSERT_TRUE(cipher.DecryptFile(folder / "p.zyr", folder / "q", Phrase(L"shared out")));
        EXPECT_TRUE(ReadWholeFile(folder / "q") == plain);
        EXPECT_EQ(events, AllPercentages());
    }
}

// A process at its limit of threads goes on with those it has: the worker pool, the chunk
// pipeline's second thread and the write-out thread are done without, one by one or all at once.
TEST_F(FileOperationTest, BothWaysGiveTheSameResultWhenTheSystemRefusesThreads) {
    const auto plain = PatternBytes((9 << 20) + 100); // three 4 MiB chunks
    WriteWholeFile(folder / "p", plain);
    for (const unsigned starts : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(starts);
        cipher.SetDecryptionWorkers(4);
        LimitThreadStarts(starts);
        events.clear();
        const auto encrypted =
            cipher.EncryptFile(folder / "p", folder / "p.zyr", Phrase(L"few threads"));
        const auto decrypted =
            cipher.DecryptFile(folder / "p.zyr", folder / "q", Phrase(L"few threads"));
        LimitThreadStarts(std::nullopt);
        ASSERT_TRUE(encrypted);
        ASSERT_TRUE(decrypted);
        EXPECT_TRUE(ReadWholeFile(folder / "q") == plain);
        fs::remove(folder / "p.zyr");
        fs::remove(folder / "q");
    }
}

// A file of one chunk has nothing to read or write beside its cipher's work: it starts no thread
// either way, which for many small files would cost more than the work itself.
TEST_F(FileOperationTest, AFileOfOneChunkStartsNoThread) {
    const auto plain = PatternBytes(3000);
    WriteWholeFile(folder / "p", plain);
    LimitThreadStarts(1);
    const auto encrypted = cipher.EncryptFile(folder / "p", folder / "p.zyr", Phrase(L"one chunk"));
    const auto decrypted = cipher.DecryptFile(folder / "p.zyr", folder / "q", Phrase(L"one chunk"));
    const bool startLeft = ThreadStartAllowed();
    LimitThreadStarts(std::nullopt);
    ASSERT_TRUE(encrypted);
    ASSERT_TRUE(decrypted);
    EXPECT_TRUE(ReadWholeFile(folder / "q") == plain);
    EXPECT_TRUE(startLeft) << "a thread was started for a file of one chunk";
}

TEST_F(FileOperationTest, WrongPassPhraseLeavesTheDestinationUntouched) {
    WriteWholeFile(folder / "doc.txt", PatternBytes(5000));
    ASSERT_TRUE(
        cipher.EncryptFile(folder / "doc.txt", folder / "doc.txt.zyr", Phrase(L"right phrase")));
    const std::vector<std::uint8_t> existing = {'k', 'e', 'e', 'p'};
    WriteWholeFile(folder / "doc.txt", existing);
    events.clear();

    const auto result =
        cipher.DecryptFile(folder / "doc.txt.zyr", folder / "doc.txt", Phrase(L"wrong phrase"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ErrorKind::WrongPassPhrase);
    EXPECT_EQ(result.error().number, clsTwofish::kErrorNumber);
    EXPECT_EQ(result.error().source, "clsTwofish.DecryptFile");
    EXPECT_EQ(result.error().path, folder / "doc.txt.zyr");
    EXPECT_EQ(ReadWholeFile(folder / "doc.txt"), existing);
    EXPECT_TRUE(std::find(events.begin(), events.end(), 100) == events.end());
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"doc.txt", "doc.txt.zyr"}));
}

TEST_F(FileOperationTest, DamagedContainersAreRefusedLikeAWrongPassPhrase) {
    const auto phrase = Phrase(L"damage test");
    WriteWholeFile(folder / "a", PatternBytes(100));
    ASSERT_TRUE(cipher.EncryptFile(folder / "a", folder / "a.zyr", phrase));
    const auto good = ReadWholeFile(folder / "a.zyr");

    auto cut = good;
    cut.resize(good.size() - 16); // a whole block missing: the stored length no longer fits
    auto ragged = good;
    ragged.resize(good.size() - 5);
    const std::vector<std::vector<std::uint8_t>> damaged = {
        cut, ragged, {}, std::vector<std::uint8_t>(7, 1)};
    for (const auto& bytes : damaged) {
        WriteWholeFile(folder / "bad.zyr", bytes);
        const auto result = cipher.DecryptFile(folder / "bad.zyr", folder / "out", phrase);
        ASSERT_FALSE(result) << bytes.size();
        EXPECT_EQ(result.error().kind, ErrorKind::WrongPassPhrase) << bytes.size();
        EXPECT_EQ(result.error().path, folder / "bad.zyr") << bytes.size();
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

TEST_F(FileOperationTest, MissingSourceRaisesItsErrorAndTouchesNothing) {
    const auto encrypt =
        cipher.EncryptFile(folder / "none", folder / "none.zyr", Phrase(L"whatever"));
    ASSERT_FALSE(encrypt);
    EXPECT_EQ(encrypt.error().number, clsTwofish::kErrorNumber);
    EXPECT_EQ(encrypt.error().kind, ErrorKind::SourceMissing);
    EXPECT_EQ(encrypt.error().source, "clsTwofish.EncryptFile");
    EXPECT_EQ(encrypt.error().path, folder / "none");
    const auto decrypt =
        cipher.DecryptFile(folder / "none.zyr", folder / "none", Phrase(L"whatever"));
    ASSERT_FALSE(decrypt);
    EXPECT_EQ(decrypt.error().kind, ErrorKind::SourceMissing);
    EXPECT_EQ(decrypt.error().path, folder / "none.zyr");
    EXPECT_TRUE(folder.Listing().empty());
}

// A source held open for its destruction is read through that handle: what is processed, and what
// the held identity vouches for, is the file opened, whatever its name leads to by then. Windows
// lets no one move the file aside while it is held; elsewhere a file put under its name meanwhile
// is neither read nor taken for it.
TEST_F(FileOperationTest, AHeldSourceIsReadThroughItsOwnHandle) {
    const auto phrase = Phrase(L"held source");
    const auto first = PatternBytes(5000, 1);
    const auto second = PatternBytes(7000, 2);
    auto firstContainer = first;
    auto secondContainer = second;
    ASSERT_TRUE(cipher.EncryptByte(firstContainer, phrase));
    ASSERT_TRUE(cipher.EncryptByte(secondContainer, phrase));
    for (const bool encrypt : {true, false}) {
        SCOPED_TRACE(encrypt ? "encrypting" : "decrypting");
        const auto source = folder / (encrypt ? "a.bin" : "a.bin.zyr");
        const auto output = folder / (encrypt ? "a.bin.zyr" : "a.bin");
        WriteWholeFile(source, encrypt ? first : firstContainer);
        HeldSource held = HeldSource::Open(source);
        ASSERT_NE(held.File(), nullptr);
        std::error_code moved;
        fs::rename(source, folder / "aside", moved);
#ifdef _WIN32
        EXPECT_TRUE(moved) << "a held source cannot be moved aside";
#else
        ASSERT_FALSE(moved);
        WriteWholeFile(source, encrypt ? second : secondContainer);
#endif
        ASSERT_TRUE(encrypt ? cipher.EncryptFile(source, output, phrase, held.File())
                            : cipher.DecryptFile(source, output, phrase, held.File()));
        const auto released = held.Release();
#ifdef _WIN32
        EXPECT_TRUE(released);
#else
        ASSERT_FALSE(released);
        EXPECT_EQ(released.error().kind, ErrorKind::SourceChanged);
#endif
        std::vector<std::uint8_t> processed = ReadWholeFile(output);
        if (encrypt) {
            ASSERT_TRUE(cipher.DecryptByte(processed, phrase));
        }
        EXPECT_TRUE(processed == first) << "the held file's data, not the file under its name";
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
    }
}

TEST_F(FileOperationTest, ExistingDestinationIsReplacedNotAppended) {
    WriteWholeFile(folder / "s", PatternBytes(10));
    WriteWholeFile(folder / "s.zyr", PatternBytes(100000));
    ASSERT_TRUE(cipher.EncryptFile(folder / "s", folder / "s.zyr", Phrase(L"replace")));
    EXPECT_EQ(ReadWholeFile(folder / "s.zyr").size(), 32u);
}

namespace {

std::u8string Repeated(const std::u8string& text, std::size_t times) {
    std::u8string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

} // namespace

// Names at and around the longest a folder entry can have (255 units): the temporary beside each
// keeps as much of the name as fits, cut between characters, and an existing file is replaced.
TEST_F(FileOperationTest, OutputsWithNamesAtTheLimitReplaceExistingFiles) {
    // The last name has a character beyond the basic plane (four bytes in UTF-8, two units in
    // UTF-16) just where the cut would fall on either platform; it fits the limit both ways.
    const struct {
        std::u8string name;
        std::size_t kept; // units of the name that stay in the temporary's name
    } table[] = {
        {Repeated(u8"n", 236) + u8".zyr", 240},
        {Repeated(u8"n", 237) + u8".zyr", 241},
        {Repeated(u8"n", 238) + u8".zyr", 241},
        {Repeated(u8"n", 247) + u8".zyr", 241},
        {Repeated(u8"n", 250) + u8".zyr", 241},
        {Repeated(u8"n", 251) + u8".zyr", 241},
        {Repeated(u8"n", 240) + u8"\U0001F512nnn.zyr", 240},
    };
    WriteWholeFile(folder / "s", PatternBytes(5000));
    for (const auto& row : table) {
        const fs::path destination = folder.Path() / fs::path(row.name);
        const auto units = destination.filename().native().size();
        SCOPED_TRACE(units);
        ASSERT_LE(units, 255u);

        const auto temporary = TemporaryNameFor(destination).filename().native();
        EXPECT_LE(temporary.size(), 255u);
        const auto kept = temporary.substr(0, temporary.size() - 14);
        EXPECT_EQ(kept, destination.filename().native().substr(0, kept.size()));
        EXPECT_EQ(kept.size(), row.kept);

        WriteWholeFile(destination, {'o', 'l', 'd'});
        ASSERT_TRUE(cipher.EncryptFile(folder / "s", destination, Phrase(L"long names")));
        std::vector<std::uint8_t> plain;
        ASSERT_TRUE(cipher.ReadContainer(destination, Phrase(L"long names"),
                                         [&](std::span<const std::uint8_t> bytes) {
                                             plain.insert(plain.end(), bytes.begin(), bytes.end());
                                         }));
        EXPECT_TRUE(plain == PatternBytes(5000));
        EXPECT_EQ(folder.Listing().size(), 2u);
        fs::remove(destination);
    }
}

TEST_F(FileOperationTest, UnwritableDestinationLeavesNoPartialFile) {
    WriteWholeFile(folder / "s", PatternBytes(3000));
    const auto intoMissingFolder =
        cipher.EncryptFile(folder / "s", folder / "no-such-dir" / "s.zyr", Phrase(L"abcdef"));
    ASSERT_FALSE(intoMissingFolder);
    EXPECT_EQ(intoMissingFolder.error().kind, ErrorKind::Io);
    EXPECT_NE(intoMissingFolder.error().number, 0) << "the platform's code";
    EXPECT_EQ(intoMissingFolder.error().path, folder / "no-such-dir" / "s.zyr");

    // A folder stands where the container should go: it cannot be replaced by a file.
    fs::create_directory(folder / "s.zyr");
    WriteWholeFile(folder / "s.zyr" / "inside", {1, 2, 3});
    const auto ontoFolder = cipher.EncryptFile(folder / "s", folder / "s.zyr", Phrase(L"abcdef"));
    ASSERT_FALSE(ontoFolder);
    EXPECT_EQ(ontoFolder.error().kind, ErrorKind::Io);
    EXPECT_NE(ontoFolder.error().number, 0);
    EXPECT_EQ(ontoFolder.error().path, folder / "s.zyr");
    EXPECT_TRUE(fs::is_directory(folder / "s.zyr"));
    EXPECT_EQ(ReadWholeFile(folder / "s.zyr" / "inside"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"s", "s.zyr"}));
}

TEST_F(FileOperationTest, SourceIsNeverChanged) {
    const auto plain = PatternBytes(70000);
    WriteWholeFile(folder / "src", plain);
    ASSERT_TRUE(cipher.EncryptFile(folder / "src", folder / "src.zyr", Phrase(L"keep source")));
    EXPECT_EQ(ReadWholeFile(folder / "src"), plain);
    const auto container = ReadWholeFile(folder / "src.zyr");
    ASSERT_TRUE(cipher.DecryptFile(folder / "src.zyr", folder / "out", Phrase(L"keep source")));
    EXPECT_EQ(ReadWholeFile(folder / "src.zyr"), container);
}

TEST_F(FileOperationTest, ModificationTimesAreKeptBothWays) {
    const auto phrase = Phrase(L"time keeper");
    WriteWholeFile(folder / "t.txt", PatternBytes(2000));
    const auto sourceTime = fs::last_write_time(folder / "t.txt") - std::chrono::hours(24 * 400);
    fs::last_write_time(folder / "t.txt", sourceTime);
    ASSERT_TRUE(cipher.EncryptFile(folder / "t.txt", folder / "t.txt.zyr", phrase));
    EXPECT_EQ(fs::last_write_time(folder / "t.txt.zyr"), sourceTime);

    const auto containerTime = sourceTime + std::chrono::hours(5);
    fs::last_write_time(folder / "t.txt.zyr", containerTime);
    ASSERT_TRUE(cipher.DecryptFile(folder / "t.txt.zyr", folder / "back.txt", phrase));
    EXPECT_EQ(fs::last_write_time(folder / "back.txt"), containerTime);
}

TEST_F(FileOperationTest, ObserverSeesEveryPlainByteInOrder) {
    const auto phrase = Phrase(L"observer test");
    const auto plain = PatternBytes((1 << 20) * 2 + 333);
    WriteWholeFile(folder / "o", plain);
    std::vector<std::uint8_t> seen;
    cipher.SetPlainDataObserver([&](std::span<const std::uint8_t> bytes) {
        seen.insert(seen.end(), bytes.begin(), bytes.end());
    });

    ASSERT_TRUE(cipher.EncryptFile(folder / "o", folder / "o.zyr", phrase));
    EXPECT_TRUE(seen == plain);
    seen.clear();
    ASSERT_TRUE(cipher.DecryptFile(folder / "o.zyr", folder / "o.back", phrase));
    EXPECT_TRUE(seen == plain);
}

TEST_F(FileOperationTest, ReadContainerDecryptsWithoutWritingOrProgress) {
    const auto phrase = Phrase(L"read back");
    const auto plain = PatternBytes(100000);
    WriteWholeFile(folder / "r", plain);
    ASSERT_TRUE(cipher.EncryptFile(folder / "r", folder / "r.zyr", phrase));
    events.clear();

    std::vector<std::uint8_t> seen;
    const auto collect = [&](std::span<const std::uint8_t> bytes) {
        seen.insert(seen.end(), bytes.begin(), bytes.end());
    };
    ASSERT_TRUE(cipher.ReadContainer(folder / "r.zyr", phrase, collect));
    EXPECT_TRUE(seen == plain);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"r", "r.zyr"}));

    seen.clear();
    const auto wrong = cipher.ReadContainer(folder / "r.zyr", Phrase(L"not the key"), collect);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().kind, ErrorKind::WrongPassPhrase);
    EXPECT_TRUE(seen.empty());
}

// A sparse file one byte past the limit: refused before a byte is read or anything is created.
TEST_F(FileOperationTest, SourceBeyondTheLengthFieldIsRefusedBeforeWriting) {
    EXPECT_EQ(container::ContainerLength(container::kMaxPlainLength), 0x7FFFFFF0u);
    EXPECT_GT(container::ContainerLength(container::kMaxPlainLength + 1), 0x7FFFFFFFu - 15);
    WriteWholeFile(folder / "huge", {});
    fs::resize_file(folder / "huge", container::kMaxPlainLength + 1);
    const auto result =
        cipher.EncryptFile(folder / "huge", folder / "huge.zyr", Phrase(L"too much"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, ErrorKind::TooLarge);
    EXPECT_EQ(result.error().number, clsTwofish::kErrorNumber);
    EXPECT_EQ(result.error().path, folder / "huge");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"huge"}));
}

// A file that appears under the destination name while the output is written: kept when the
// caller asks for it, and the temporary goes; replaced otherwise, as the program's runs expect.
TEST_F(FileOperationTest, FileThatAppearsMeanwhileIsKeptOrReplacedAsTold) {
    const auto phrase = Phrase(L"appearing file");
    const auto plain = PatternBytes(300000);
    WriteWholeFile(folder / "p", plain);
    ASSERT_TRUE(cipher.EncryptFile(folder / "p", folder / "p.zyr", phrase));
    const std::vector<std::uint8_t> intruder = {'m', 'i', 'n', 'e'};
    using Operation = std::function<std::expected<void, Error>(const fs::path& destination)>;
    const struct {
        const char* what;
        Operation run;
    } operations[] = {
        {"encrypt",
         [&](const fs::path& destination) {
             return cipher.EncryptFile(folder / "p", destination, phrase);
         }},
        {"decrypt",
         [&](const fs::path& destination) {
             return cipher.DecryptFile(folder / "p.zyr", destination, phrase);
         }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.what);
        const auto destination = folder / "out";
        for (const auto existing : {ExistingFile::Keep, ExistingFile::Replace}) {
            fs::remove(destination);
            bool appeared = false;
            cipher.SetProgressHandler([&](std::int32_t) {
                if (!appeared && !OutputsBeingWritten(folder.Path()).empty()) {
                    WriteWholeFile(destination, intruder);
                    appeared = true;
                }
            });
            cipher.SetExistingOutputs(existing);
            const auto result = operation.run(destination);
            ASSERT_TRUE(appeared);
            if (existing == ExistingFile::Keep) {
                ASSERT_FALSE(result);
                EXPECT_TRUE(IsExistingOutput(result.error()));
                EXPECT_EQ(result.error().path, destination);
                EXPECT_EQ(ReadWholeFile(destination), intruder);
            } else {
                ASSERT_TRUE(result);
                EXPECT_NE(ReadWholeFile(destination), intruder);
            }
            EXPECT_TRUE(OutputsBeingWritten(folder.Path()).empty());
        }
    }
    // Other failures are not taken for a file in the way.
    cipher.SetExistingOutputs(ExistingFile::Keep);
    const auto wrong = cipher.DecryptFile(folder / "p.zyr", folder / "w", Phrase(L"not it"));
    ASSERT_FALSE(wrong);
    EXPECT_FALSE(IsExistingOutput(wrong.error()));
    const auto missingFolder = cipher.EncryptFile(folder / "p", folder / "none" / "x", phrase);
    ASSERT_FALSE(missingFolder);
    EXPECT_FALSE(IsExistingOutput(missingFolder.error()));
}

// What a signal or console handler does while an output is written: the temporary is removed and
// the output never lands. (The handler's removal is for a process that ends, so the place it
// claims in the table stays taken for the rest of this test program.)
TEST_F(FileOperationTest, TemporaryRemovedByTheHandlerNeverLands) {
    const auto destination = folder / "out";
    auto output = AtomicOutputFile::Create(destination, ExistingFile::Replace);
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->Write(PatternBytes(5000)));
    ASSERT_EQ(OutputsBeingWritten(folder.Path()).size(), 1u);
    RemoveLiveTemporaries();
    ASSERT_TRUE(output->Write(PatternBytes(5000))); // the writer goes on until the process ends
    EXPECT_FALSE(output->Commit(std::nullopt, std::nullopt));
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(folder.Listing().empty());
}

// Outputs of several chunks, written in pieces that do and do not meet the stretches the disk is
// given while writing goes on: committed, every byte lands in order; abandoned, nothing lands and
// the temporary goes, with the write-out still at work on it.
TEST_F(FileOperationTest, LargeOutputsLandWholeOrNotAtAll) {
    const auto data = PatternBytes((13 << 20) + 5);
    for (const std::size_t piece :
         {data.size(), std::size_t{(1 << 20) + 3}, std::size_t{4 << 20}}) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(::testing::Message() << piece << (commit ? " committed" : " abandoned"));
            const auto destination = folder / "out";
            {
                auto output = AtomicOutputFile::Create(destination, ExistingFile::Replace);
                ASSERT_TRUE(output);
                for (std::size_t at = 0; at < data.size(); at += piece) {
                    const std::size_t size = std::min(piece, data.size() - at);
                    ASSERT_TRUE(output->Write(std::span(data).subspan(at, size)));
                }
                if (commit) {
                    ASSERT_TRUE(output->Commit(std::nullopt, std::nullopt));
                }
            }
            if (commit) {
                EXPECT_TRUE(ReadWholeFile(destination) == data);
                EXPECT_EQ(folder.Listing(), std::vector<std::string>{"out"});
                fs::remove(destination);
            }
            EXPECT_TRUE(folder.Listing().empty());
        }
    }
}

#ifndef _WIN32
// The temporary is the user's alone while it is written (after a decryption it holds plain data);
// the finished output has the source's permissions, whatever the umask.
TEST_F(FileOperationTest, OutputsArePrivateWhileWrittenThenTakeTheSourcesPermissions) {
    const auto phrase = Phrase(L"permission bits");
    const auto modeOf = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    std::vector<unsigned> whileWritten;
    cipher.SetProgressHandler([&](std::int32_t) {
        for (const auto& temporary : OutputsBeingWritten(folder.Path())) {
            whileWritten.push_back(modeOf(temporary));
        }
    });
    const mode_t savedMask = ::umask(022);
    for (const unsigned mode : {0600u, 0640u, 0666u, 0755u, 0400u}) {
        SCOPED_TRACE(mode);
        WriteWholeFile(folder / "s", PatternBytes(100000));
        fs::permissions(folder / "s", static_cast<fs::perms>(mode));
        whileWritten.clear();
        ASSERT_TRUE(cipher.EncryptFile(folder / "s", folder / "s.zyr", phrase));
        EXPECT_EQ(modeOf(folder / "s.zyr"), mode);

        fs::permissions(folder / "s.zyr", static_cast<fs::perms>(mode));
        ASSERT_TRUE(cipher.DecryptFile(folder / "s.zyr", folder / "back", phrase));
        EXPECT_EQ(modeOf(folder / "back"), mode);
        ASSERT_FALSE(whileWritten.empty());
        for (const unsigned seen : whileWritten) {
            EXPECT_EQ(seen, 0600u);
        }
        fs::remove(folder / "s");
        fs::remove(folder / "s.zyr");
        fs::remove(folder / "back");
    }
    ::umask(savedMask);
}
#endif
