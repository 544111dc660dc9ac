// The two ways a run reaches the disk, behind one call: zyrcli.exe as its own process, and the
// program's run engine (the run's worker with the program's own destroying of sources) in process.
// Each fault is put to both, and both must come out of it with nothing lost.
#pragma once

#include "core/common/Error.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kPassPhraseText = "Winter4$Sonne";

enum class Tool { Zyrcli, Engine };
enum class Way { Encrypt, Decrypt };

const char* NameOf(Tool tool);

struct RunRequest {
    Way way = Way::Encrypt;
    // Files, or for zyrcli folders too; the engine is handed files, as the program's folder walk
    // hands them on.
    std::vector<std::filesystem::path> items;
    bool deleteSources = true;
    bool force = false;                          // zyrcli only
    std::optional<std::filesystem::path> output; // zyrcli's -o
    // The engine only: called once an output is complete under its name, before it is read back.
    std::function<void(const std::filesystem::path& output)> afterOutputWritten;
};

struct RunOutcome {
    bool succeeded = false;
    int exitCode = 0;                     // zyrcli's; 0 or 1 for the engine
    std::optional<ErrorKind> failureKind; // the engine's first failure
    std::string report;                   // zyrcli's standard error; the engine's failed entry
    std::size_t peakMemory = 0;           // the engine's peak working set after the run, in bytes
};

RunOutcome RunWith(Tool tool, const RunRequest& request);

// Starts zyrcli.exe without waiting; the caller acts on the files meanwhile and then waits.
class ZyrcliRun {
  public:
    explicit ZyrcliRun(const RunRequest& request);
    ~ZyrcliRun();
    ZyrcliRun(const ZyrcliRun&) = delete;
    ZyrcliRun& operator=(const ZyrcliRun&) = delete;
    RunOutcome Wait();

  private:
    struct Process;
    Process* m_process;
};
