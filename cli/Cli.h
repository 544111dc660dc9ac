// The whole tool behind main: arguments in, exit code out.
#pragma once

#include "cli/Run.h"

#include <filesystem>
#include <vector>

// Exit codes, stable for scripts.
enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitIo = 3 };

int CliMain(const std::vector<std::filesystem::path>& args, const RunSeams& seams = {});
