// What zyrcli leaves on Linux when it is killed, and what it refuses to replace: a signal during a
// decryption, or SIGKILL during any operation, leaves no temporary with plain data, outputs carry
// their source's permissions, and --force never turns a device or a pipe into a file.
#include "CliFiles.h"
#include "OutputsBeingWritten.h"
#include "Spawn.h"
#include "TestFiles.h"
#include "core/crypto/clsTwofish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A large file's bytes in one read (ReadWholeFile goes byte by byte, slow under the sanitizers).
std::vector<std::uint8_t> Contents(const fs::path& path) {
    std::vector<std::uint8_t> bytes(fs::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in) << path;
    return bytes;
}

std::uint64_t SizeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

class Output : public ::testing::Test {
  protected:
    Output() {
        fs::create_directories(Work());
        WriteWholeFile(PassPhraseFile(), {kPassPhrase.begin(), kPassPhrase.end()});
    }
    fs::path Work() const { return m_scratch / "work"; }
    fs::path PassPhraseFile() const { return m_scratch / "pp"; }
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.insert(args.end(), {"-q", "--passphrase-file", PassPhraseFile().string()});
        return args;
    }
    SpawnResult Run(const std::vector<std::string>& args) {
        return Spawn(ZyrcliPath(), With(args), "", Work(), m_scratch.Path());
    }

    ScratchFolder m_scratch;
};

// The tool is stopped as soon as its temporary appears, so the signal surely comes while it
// writes; it must end by that very signal and leave nothing but the container.
TEST_F(Output, SignalDuringADecryptionLeavesNoTemporary) {
    const auto plain = Work() / "secret.txt", container = Work() / "secret.txt.zyr";
    WriteWholeFile(plain, PatternBytes(96u << 20));
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(plain, container, PassPhraseOf(kPassPhrase)));
    fs::remove(plain);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const int child = StartSpawn(ZyrcliPath(), With({"decrypt", "secret.txt.zyr"}), "", Work(),
                                     m_scratch.Path());
        std::vector<fs::path> temporaries;
        const auto start = std::chrono::steady_clock::now();
        while ((temporaries = OutputsBeingWritten(Work(), child)).empty() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            std::this_thread::yield();
        }
        ::kill(child, SIGSTOP);
        ASSERT_EQ(OutputsBeingWritten(Work(), child).size(), 1u)
            << "the decryption ended before it was caught";
        EXPECT_EQ(ModeOf(temporaries.front()), 0600u) << "plain data readable by others";
        ::kill(child, signal);
        ::kill(child, SIGCONT);
        const auto result = WaitSpawn(child, m_scratch.Path());
        EXPECT_EQ(result.exitCode, 128 + signal) << result.err;
        EXPECT_EQ(ListFiles(Work()), (std::vector<std::string>{"secret.txt.zyr"}));
    }
}

// With many items at once every temporary is within the handler's reach: the tool is stopped once
// each item has its temporary, and after the signal none is left.
TEST_F(Output, SignalWithManyItemsAtOnceLeavesNoTemporary) {
    constexpr int kItems = 12;
    std::vector<std::string> expected;
    std::vector<std::string> args = {"decrypt", "-j", std::to_string(kItems)};
    clsTwofish cipher;
    const auto plain = m_scratch / "plain";
    WriteWholeFile(plain, PatternBytes(24u << 20));
    for (int i = 0; i < kItems; ++i) {
        const std::string name = "s" + std::to_string(i + 10) + ".zyr";
        ASSERT_TRUE(cipher.EncryptFile(plain, Work() / name, PassPhraseOf(kPassPhrase)));
        expected.push_back(name);
        args.push_back(name);
    }
    const int child = StartSpawn(ZyrcliPath(), With(args), "", Work(), m_scratch.Path());
    const auto start = std::chrono::steady_clock::now();
    while (OutputsBeingWritten(Work(), child).size() < kItems &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        std::this_thread::yield();
    }
    ::kill(child, SIGSTOP);
    ASSERT_EQ(OutputsBeingWritten(Work(), child).size(), static_cast<std::size_t>(kItems))
        << "the items did not all reach their temporaries together";
    ::kill(child, SIGTERM);
    ::kill(child, SIGCONT);
    const auto result = WaitSpawn(child, m_scratch.Path());
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
    EXPECT_EQ(ListFiles(Work()), expected);
}

// SIGKILL runs no handler, so what the tool leaves must be safe at every moment it writes: it is
// stopped once its output holds none, a third, two thirds and all of its data, then killed. The
// source stays as it was and no temporary of any name is left; only an output the tool had
// already moved in when it was stopped may stand, and then whole.
TEST_F(Output, KillDuringAnOperationLeavesNoTemporary) {
    const auto plain = PatternBytes(32u << 20);
    const auto container = m_scratch / "container";
    WriteWholeFile(m_scratch / "plain", plain);
    clsTwofish cipher;
    ASSERT_TRUE(cipher.EncryptFile(m_scratch / "plain", container, PassPhraseOf(kPassPhrase)));
    const struct {
        const char* what;
        std::string source, output;
        fs::path sourceData; // holds the source's bytes
        fs::path outputData; // holds an output of the operation's length
    } operations[] = {
        {"decrypt", "secret.txt.zyr", "secret.txt", container, m_scratch / "plain"},
        {"encrypt", "secret.txt", "secret.txt.zyr", m_scratch / "plain", container},
    };
    for (const auto& operation : operations) {
        const auto source = Contents(operation.sourceData);
        const std::uint64_t length = SizeOf(operation.outputData);
        // A container is whole when it gives back the plain data.
        const auto Whole = [&](const fs::path& output) {
            if (!output.string().ends_with(".zyr")) {
                return Contents(output) == plain;
            }
            fs::remove(m_scratch / "check");
            return cipher.DecryptFile(output, m_scratch / "check", PassPhraseOf(kPassPhrase)) &&
                   Contents(m_scratch / "check") == plain;
        };
        for (const int thirds : {0, 1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << operation.what << " at " << thirds << "/3");
            WriteWholeFile(Work() / operation.source, source);
            const int child = StartSpawn(ZyrcliPath(), With({operation.what, operation.source}), "",
                                         Work(), m_scratch.Path());
            const auto reached = [&] {
                const auto outputs = OutputsBeingWritten(Work(), child);
                return outputs.size() == 1 && SizeOf(outputs.front()) * 3 >= length * thirds;
            };
            const auto start = std::chrono::steady_clock::now();
            while (!reached() &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
                std::this_thread::yield();
            }
            ::kill(child, SIGSTOP);
            const auto outputs = OutputsBeingWritten(Work(), child);
            if (thirds < 3) {
                ASSERT_EQ(outputs.size(), 1u) << "the tool was not caught while it wrote";
                EXPECT_LT(SizeOf(outputs.front()), length);
            }
            ::kill(child, SIGKILL);
            const auto result = WaitSpawn(child, m_scratch.Path());
            EXPECT_EQ(result.exitCode, 128 + SIGKILL) << result.err;
            EXPECT_TRUE(Contents(Work() / operation.source) == source);
            const auto left = ListFiles(Work());
            if (outputs.empty() && left.size() == 2) {
                EXPECT_TRUE(Whole(Work() / operation.output)) << "a partial output landed";
                std::vector<std::string> both = {operation.source, operation.output};
                std::sort(both.begin(), both.end());
                EXPECT_EQ(left, both);
            } else {
                EXPECT_EQ(left, std::vector<std::string>{operation.source});
            }
            fs::remove_all(Work());
            fs::create_directories(Work());
        }
    }
}

TEST_F(Output, OutputsTakeTheSourcesPermissions) {
    CreateFiles(Work(), {Plain("a.txt", "alpha")});
    const mode_t savedMask = ::umask(022); // the child inherits it
    for (const unsigned mode : {0600u, 0644u, 0664u}) {
        SCOPED_TRACE(mode);
        fs::permissions(Work() / "a.txt", static_cast<fs::perms>(mode));
        ASSERT_EQ(Run({"encrypt", "--delete", "a.txt"}).exitCode, 0);
        EXPECT_EQ(ModeOf(Work() / "a.txt.zyr"), mode);
        ASSERT_EQ(Run({"decrypt", "--delete", "a.txt.zyr"}).exitCode, 0);
        EXPECT_EQ(ModeOf(Work() / "a.txt"), mode);
    }
    ::umask(savedMask);
}

// Replacing an existing file gives the output its source's permissions too, and the file it
// replaces is gone, not kept under some other name.
TEST_F(Output, ReplacingOutputsTakeTheSourcesPermissions) {
    CreateFiles(Work(), {Plain("a.txt", "alpha")});
    const mode_t savedMask = ::umask(022);
    ASSERT_EQ(Run({"encrypt", "a.txt"}).exitCode, 0);
    for (const unsigned mode : {0600u, 0644u, 0664u}) {
        SCOPED_TRACE(mode);
        fs::permissions(Work() / "a.txt.zyr", static_cast<fs::perms>(mode));
        fs::permissions(Work() / "a.txt", fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(Run({"decrypt", "--force", "a.txt.zyr"}).exitCode, 0);
        EXPECT_EQ(ModeOf(Work() / "a.txt"), mode);
        EXPECT_EQ(CompareFiles(Work(), {Zyr("a.txt.zyr", "alpha"), Plain("a.txt", "alpha")}), "");
    }
    ::umask(savedMask);
}

// Outputs whose names are at and around the longest a folder entry can have (255 bytes) replace
// what stands there, both ways: the temporary beside each never outgrows the limit.
TEST_F(Output, ForceReplacesOutputsWithNamesAtTheLimit) {
    for (const std::size_t length : {236u, 237u, 238u, 247u, 250u, 251u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        CreateFiles(Work(), {Plain(name, "alpha"), Plain(name + ".zyr", "old")});
        const auto encrypted = Run({"encrypt", "--force", name});
        ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
        EXPECT_EQ(CompareFiles(Work(), {Plain(name, "alpha"), Zyr(name + ".zyr", "alpha")}), "");
        WriteWholeFile(Work() / name, {'o', 'l', 'd'});
        const auto decrypted = Run({"decrypt", "--force", name + ".zyr"});
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
        EXPECT_EQ(CompareFiles(Work(), {Plain(name, "alpha"), Zyr(name + ".zyr", "alpha")}), "");
        fs::remove(Work() / name);
        fs::remove(Work() / (name + ".zyr"));
    }
}

// Refused before anything is written, --force or not: the run writes nothing at all. The device
// and the pipe are the test's own, made in its folder, so nothing of the machine's is aimed at.
TEST_F(Output, ForceNeverReplacesADeviceOrAPipe) {
    CreateFiles(Work(), {Plain("a.txt", "alpha"), Plain("b.txt", "bravo")});
    ASSERT_EQ(::mkfifo((Work() / "a.txt.zyr").c_str(), 0600), 0);
    // The numbers of the null device: a write that got through would lose nothing.
    ASSERT_EQ(::mknod((Work() / "device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0)
        << "making a device node needs root rights";
    fs::create_symlink("device", Work() / "device-link");
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"a named pipe", {"encrypt", "--force", "a.txt", "b.txt"}},
        {"a device", {"encrypt", "--force", "b.txt", "-o", "device"}},
        {"a link to a device", {"encrypt", "--force", "b.txt", "-o", "device-link"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const auto result = Run(row.args);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Work() / "a.txt.zyr")));
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(Work() / "device")));
        EXPECT_TRUE(fs::is_symlink(Work() / "device-link"));
        EXPECT_EQ(ListFiles(Work()), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
}

// A symbolic link given as the source is never followed to destroy what it leads to: the output
// lands and reads back, but the destruction is refused, and the run says so with the I/O code.
TEST_F(Output, DeleteOfALinkedSourceFailsAndKeepsBoth) {
    CreateFiles(Work(), {Plain("a.txt", "alpha"), Zyr("c.txt.zyr", "charlie")});
    fs::create_symlink("a.txt", Work() / "a-link.txt");
    fs::create_symlink("c.txt.zyr", Work() / "c-link.txt.zyr");
    const struct {
        const char* direction;
        const char* link;
        const char* target;
        const char* output;
    } cases[] = {
        {"encrypt", "a-link.txt", "a.txt", "a-link.txt.zyr"},
        {"decrypt", "c-link.txt.zyr", "c.txt.zyr", "c-link.txt"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.direction);
        const auto before = ReadWholeFile(Work() / row.target);
        const auto result = Run({row.direction, "--delete", row.link});
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_NE(result.err.find("the source remains"), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_symlink(Work() / row.link));
        EXPECT_EQ(ReadWholeFile(Work() / row.target), before);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Work() / row.output)));
    }
    // The links read as what they lead to.
    EXPECT_EQ(
        CompareFiles(Work(), {Plain("a.txt", "alpha"), Plain("a-link.txt", "alpha"),
                              Zyr("a-link.txt.zyr", "alpha"), Zyr("c.txt.zyr", "charlie"),
                              Zyr("c-link.txt.zyr", "charlie"), Plain("c-link.txt", "charlie")}),
        "");
}

// Linux names may hold control characters; the reports show them escaped, both a refusal before
// the run and a failure during it.
TEST_F(Output, ReportsShowControlCharactersInNamesEscaped) {
    CreateFiles(Work(), {Plain("damaged\x1b[2K\r.zyr", "not a container"),
                         Plain("taken\x1b]0;t\x07", "alpha"), Plain("taken\x1b]0;t\x07.zyr", "x")});
    const struct {
        std::vector<std::string> args;
        std::string shown;
    } cases[] = {
        {{"decrypt", "damaged\x1b[2K\r.zyr"}, "damaged\\x1b[2K\\r.zyr: "},
        {{"encrypt", "taken\x1b]0;t\x07"}, "the output taken\\x1b]0;t\\x07.zyr exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const auto result = Run(c.args);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
    }
}

} // namespace
