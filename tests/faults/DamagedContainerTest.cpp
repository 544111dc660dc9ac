// Containers damaged in each way a disk, a transfer or a hand can damage them: each is refused
// with the wrong-pass-phrase message, writes no output and is kept, even when sources are to be
// destroyed.
#include "FaultCase.h"

#include <functional>
#include <limits>

namespace fs = std::filesystem;

namespace {

// make takes the plain text and returns the bytes of a damaged container; nothing is built until
// the test calls it.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& plain)> make;
};

const std::string kPlain = Pattern(100000, 7);

const Damage kDamages[] = {
    {"cut by one block",
     [](const std::string& plain) {
         // Dropping 16 bytes leaves the remainder of the size by 16 as it was, so a check on whole
         // blocks alone can't catch this, unlike the cut by one byte below.
         const auto whole = ContainerOf(plain);
         return whole.substr(0, whole.size() - 16);
     }},
    {"cut to its first block",
     [](const std::string& plain) { return ContainerOf(plain).substr(0, 16); }},
    {"extended by one block",
     [](const std::string& plain) { return ContainerOf(plain) + std::string(16, '\x5a'); }},
    {"one byte too long", [](const std::string& plain) { return ContainerOf(plain) + "x"; }},
    {"one byte too short",
     [](const std::string& plain) {
         const auto whole = ContainerOf(plain);
         return whole.substr(0, whole.size() - 1);
     }},
    {"a flipped bit in the first block",
     [](const std::string& plain) {
         auto whole = ContainerOf(plain);
         // Flips bit 2 of the tenth byte, inside the first 16-byte block; the size stays the same.
         whole[9] = static_cast<char>(whole[9] ^ 0x04);
         return whole;
     }},
    {"a huge stored length",
     [](const std::string& plain) {
         // Claims 2147483647 bytes where the plain text has 100000.
         return ContainerClaiming(plain, std::numeric_limits<std::int32_t>::max());
     }},
    {"a negative stored length",
     [](const std::string& plain) { return ContainerClaiming(plain, -1); }},
    {"a zero stored length", [](const std::string& plain) { return ContainerClaiming(plain, 0); }},
};

class DamagedContainer : public FaultCase {};

TEST_P(DamagedContainer, IsRefusedKeptAndWritesNothing) {
    // The fixture itself must be sound: the undamaged container decrypts, so each refusal below
    // is the damage's doing.
    const auto sound = Folder() / "sound.bin.zyr";
    // Built by the same helper as the false lengths below, but claiming the true 100000, so those
    // cases differ from a good container in the claimed length.
    WriteBytes(sound, ContainerClaiming(kPlain, static_cast<std::int32_t>(kPlain.size())));
    ASSERT_TRUE(Restores(sound, kPlain));

    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The path is the same in each round because it is named after the test, so it must come
        // back empty: a leftover sound.bin.zyr would break the listing check below.
        const auto folder = Folder();
        const auto source = folder / "doc.bin.zyr";
        const std::string damaged = damage.make(kPlain);
        WriteBytes(source, damaged);

        const auto outcome = RunWith(GetParam(), {Way::Decrypt, {source}});

        EXPECT_FALSE(outcome.succeeded);
        // The command-line tool is judged by exit code and report text, the engine by its error
        // kind.
        if (GetParam() == Tool::Zyrcli) {
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_NE(outcome.report.find("wrong pass phrase or damaged container"),
                      std::string::npos)
                << outcome.report;
        } else {
            EXPECT_EQ(outcome.failureKind, ErrorKind::WrongPassPhrase) << outcome.report;
        }
        EXPECT_TRUE(Holds(source, damaged));
        // An exact listing catches a partial doc.bin and a forgotten temporary alike.
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"doc.bin.zyr"});
    }
}

ZYR_FAULT_TOOLS(DamagedContainer);

} // namespace
