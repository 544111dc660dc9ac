/*
 * Names a case's folder after the running test and turns file comparisons into assertion results
 * that say which file failed and how. The checks look at the disk when called, so they belong
 * after the run has ended. Failures print sizes instead of contents, which can be megabytes long.
 */
#include "FaultCase.h"

namespace fs = std::filesystem;

// Needs a running test, as current_test_info is null outside one. Slashes would nest folders, so
// the suite BothTools/DamagedContainer becomes BothTools-DamagedContainer.
fs::path FaultCase::Folder(const fs::path& root) const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '-';
        }
    }
    const fs::path base = root.empty() ? fs::temp_directory_path() / "zyr-faults" : root;
    return FreshFolder(base / name);
}

std::string ToolName(const ::testing::TestParamInfo<Tool>& info) {
    return NameOf(info.param);
}

::testing::AssertionResult Holds(const fs::path& file, const std::string& bytes) {
    const auto found = ReadBytes(file);
    if (!found) {
        return ::testing::AssertionFailure() << file << " is missing";
    }
    // Equal sizes in this message mean that the content differs.
    if (*found != bytes) {
        return ::testing::AssertionFailure()
               << file << " holds " << found->size() << " bytes other than the " << bytes.size()
               << " it should";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Restores(const fs::path& container, const std::string& plain) {
    // Tested first so that a missing container isn't reported as one that fails to decrypt.
    if (!fs::exists(container)) {
        return ::testing::AssertionFailure() << container << " is missing";
    }
    const auto found = PlainOf(container);
    if (!found) {
        return ::testing::AssertionFailure() << container << " does not decrypt";
    }
    if (*found != plain) {
        return ::testing::AssertionFailure()
               << container << " decrypts to " << found->size() << " bytes other than the "
               << plain.size() << " of its source";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NoTemporaries(const fs::path& folder) {
    const auto left = TemporariesIn(folder);
    if (!left.empty()) {
        return ::testing::AssertionFailure() << left.front() << " was left behind";
    }
    return ::testing::AssertionSuccess();
}
