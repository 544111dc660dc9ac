// The program's run engine in a process of its own, for killing it in the middle of a run: every
// file below a folder, found by the program's folder walk, ciphered by the run's worker with the
// program's destroying of sources.
// Usage: fault_engine_host encrypt|decrypt FOLDER PASS-PHRASE-FILE
// Exit code 0 when every file was done, 1 when the run failed, 2 on a usage error.
#include "core/crypto/clsTwofish.h"

#include "core/runs/RunJob.h"
#include "parts/services/modDestroyFile.h"
#include "program/modVerzeichnis.h"

#include <fstream>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::wstring way = argv[1];
    if (way != L"encrypt" && way != L"decrypt") {
        return 2;
    }
    std::ifstream passPhraseFile(argv[3]);
    std::string passPhrase;
    if (!std::getline(passPhraseFile, passPhrase)) {
        return 2;
    }

    RunPlan plan;
    plan.direction = way == L"encrypt" ? RunDirection::Encrypt : RunDirection::Decrypt;
    std::vector<std::wstring> files;
    CollectFiles(argv[2], files);
    for (const auto& file : files) {
        const bool container = file.size() > 4 && file.ends_with(L".zyr");
        if (container == (plan.direction == RunDirection::Decrypt)) {
            plan.sources.push_back(file);
        }
    }
    plan.destroySources = true;
    plan.destroy = [](const std::wstring& source, const FileIdentity& processed) {
        static_cast<void>(DestroyFile(source, processed));
    };
    RunJob job(std::move(plan),
               PassPhrase::FromText(std::wstring(passPhrase.begin(), passPhrase.end())), [] {});
    job.Start();
    job.Wait();
    for (const auto& event : job.TakeEvents()) {
        if (event.kind == RunEvent::Kind::Failed) {
            return 1;
        }
    }
    return 0;
}
