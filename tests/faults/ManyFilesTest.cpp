// One command line or one drop with 10,000 small files: every file is encrypted and its source
// destroyed, in bounded memory. The files live on drive T: (a tmpfs that with-fault-disks.sh
// mounts), where flushing is free.
#include "FaultCase.h"

#include "program/modVerzeichnis.h"

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;

namespace {

const fs::path kManyDisk = L"T:\\";

constexpr int kManyFiles = 10000;

// Far above what a run over small files needs, far below what holding every file's data or a
// buffer per file would take.
constexpr std::size_t kMemoryBound = 96u << 20;

class ManyFiles : public FaultCase {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kManyDisk))
            << "drive T: (the disk for many files) is missing: these cases run through "
               "tests/faults/with-fault-disks.sh, which mounts it";
        fs::remove_all(kManyDisk / "cases");
    }

    // The run as the tool is given it: zyrcli the folder on its command line, the engine the
    // files the program's folder walk finds in it.
    RunOutcome RunOver(Way way, const fs::path& folder) {
        RunRequest request{way, {folder}};
        if (GetParam() == Tool::Engine) {
            std::vector<std::wstring> files;
            CollectFiles(folder.wstring(), files);
            request.items.assign(files.begin(), files.end());
        }
        return RunWith(GetParam(), request);
    }

    // Encrypts the folder with its sources destroyed: only the containers are left, each one
    // holding its file, and memory stayed bounded.
    void ExpectEncrypted(const fs::path& folder, const std::vector<std::string>& names,
                         const std::function<std::string(const std::string&)>& plainOf) {
        const auto encrypted = RunOver(Way::Encrypt, folder);
        ASSERT_TRUE(encrypted.succeeded) << encrypted.report;
        EXPECT_GT(encrypted.peakMemory, 0u) << "the peak memory could not be read";
        EXPECT_LT(encrypted.peakMemory, kMemoryBound);
        std::vector<std::string> containers;
        for (const auto& name : names) {
            containers.push_back(name + ".zyr");
        }
        std::sort(containers.begin(), containers.end());
        ASSERT_EQ(FilesIn(folder), containers);
        // Decrypted here rather than by a second run: a run over 10,000 files costs a minute
        // under Wine, and what matters is that each container holds its own file.
        for (std::size_t i = 0; i < names.size(); i += 1 + names.size() / 50) {
            EXPECT_TRUE(Restores(folder / containers[i], plainOf(containers[i])));
        }
    }
};

TEST_P(ManyFiles, TenThousandSmallFilesInOneRun) {
    const auto folder = Folder(kManyDisk / "cases");
    // The file's number, from its name "fN/nI.txt.zyr", makes its content.
    const auto plainOf = [](const std::string& container) {
        const auto start = container.find("/n") + 2;
        const int i = std::stoi(container.substr(start, container.find('.', start) - start));
        return Pattern(1 + static_cast<std::size_t>(i % 97), static_cast<unsigned>(i));
    };
    std::vector<std::string> names;
    for (int i = 0; i < kManyFiles; ++i) {
        const auto sub = "f" + std::to_string(i / 500);
        fs::create_directories(folder / sub);
        names.push_back(sub + "/n" + std::to_string(i) + ".txt");
        WriteBytes(folder / names.back(), plainOf(names.back() + ".zyr"));
    }

    ExpectEncrypted(folder, names, plainOf);
}

ZYR_FAULT_TOOLS(ManyFiles);

} // namespace
