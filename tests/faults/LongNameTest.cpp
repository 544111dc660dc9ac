// Names at the file system's limit of 255 characters: the temporary beside such an output must fit
// as well (its name shortens the base inside it), so the run ends as with any other name, in both
// directions, the source destroyed, no temporary left; zyrcli replaces an existing output too.
#include "FaultCase.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameLimit = 255;

class LongName : public FaultCase {};

TEST_P(LongName, AnOutputWithANameAtTheLimitIsWrittenBothWays) {
    const auto folder = Folder();
    const std::string plain = Pattern(200000, 21);
    const fs::path source = folder / std::string(kNameLimit - 4, 'n');
    const fs::path container = fs::path(source) += ".zyr";
    WriteBytes(source, plain);

    const auto encrypted = RunWith(GetParam(), {Way::Encrypt, {source}});
    EXPECT_TRUE(encrypted.succeeded) << encrypted.report;
    EXPECT_FALSE(fs::exists(source));
    EXPECT_TRUE(Restores(container, plain));
    EXPECT_TRUE(NoTemporaries(folder));

    const auto decrypted = RunWith(GetParam(), {Way::Decrypt, {container}});
    EXPECT_TRUE(decrypted.succeeded) << decrypted.report;
    EXPECT_TRUE(Holds(source, plain));
    EXPECT_FALSE(fs::exists(container));
    EXPECT_TRUE(NoTemporaries(folder));
}

ZYR_FAULT_TOOLS(LongName);

TEST(LongNameZyrcli, ForceReplacesAnOutputWithANameAtTheLimit) {
    const auto folder = FreshFolder(fs::temp_directory_path() / "zyr-faults" / "long-force");
    const std::string plain = Pattern(100000, 22);
    const fs::path source = folder / std::string(kNameLimit - 4, 'f');
    const fs::path container = fs::path(source) += ".zyr";
    WriteBytes(source, plain);
    WriteBytes(container, "an older container");

    RunRequest request{Way::Encrypt, {source}};
    request.deleteSources = false;
    request.force = true;
    const auto outcome = RunWith(Tool::Zyrcli, request);

    EXPECT_TRUE(outcome.succeeded) << outcome.report;
    EXPECT_TRUE(Holds(source, plain));
    EXPECT_TRUE(Restores(container, plain));
    EXPECT_TRUE(NoTemporaries(folder));
}

} // namespace
