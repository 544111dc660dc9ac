// The order of a run: options, where the pass phrase will come from, every input checked, the pass
// phrase read, then the items processed.
#include "cli/Cli.h"

#include "cli/Console.h"
#include "cli/ConsoleName.h"
#include "cli/Options.h"
#include "cli/PassPhraseInput.h"
#include "cli/ProgressDisplay.h"

#ifndef ZYR_VERSION
#error "ZYR_VERSION comes from the build"
#endif

namespace {

int UsageError(const std::string& reason) {
    WriteStandardError("zyrcli: " + reason + "\nTry 'zyrcli --help'.\n");
    return kExitUsage;
}

} // namespace

int CliMain(const std::vector<std::filesystem::path>& args, const RunSeams& seams) {
    const auto options = ParseOptions(args);
    if (!options) {
        return UsageError(options.error());
    }
    if (options->command == Command::Help) {
        WriteStandardOutput(HelpText());
        return kExitDone;
    }
    if (options->command == Command::Version) {
        WriteStandardOutput("zyrcli " ZYR_VERSION "\n");
        return kExitDone;
    }
    const bool encrypt = options->command == Command::Encrypt;
    // Known before the inputs are looked at, so a script without a pass phrase learns it at once.
    if (!options->passPhraseFile && !StandardInputIsTerminal()) {
        return UsageError("no pass phrase: give --passphrase-file F (\"-\" for standard input) or "
                          "run on a terminal");
    }

    PlanRequest request;
    request.direction = encrypt ? Direction::Encrypt : Direction::Decrypt;
    request.paths = options->paths;
    request.output = options->output;
    request.force = options->force;
    const auto plan = MakePlan(request);
    if (!plan) {
        return UsageError(plan.error());
    }
    if (!plan->refusals.empty()) {
        for (const auto& refusal : plan->refusals) {
            WriteStandardError("zyrcli: " + ShownName(refusal.path) + ": " + refusal.reason + "\n");
        }
        WriteStandardError("zyrcli: nothing was written\n");
        return kExitFailed;
    }
    if (seams.afterChecks) {
        seams.afterChecks(*plan);
    }

    const PassPhraseUse use = encrypt ? PassPhraseUse::Encrypt : PassPhraseUse::Decrypt;
    const auto passPhrase = options->passPhraseFile
                                ? ReadPassPhraseFile(*options->passPhraseFile, use)
                                : AskPassPhrase(use);
    if (!passPhrase) {
        return UsageError(passPhrase.error());
    }

    ProgressDisplay display(!options->quiet && StandardErrorIsTerminal());
    RunSettings settings;
    settings.direction = request.direction;
    settings.deleteSources = options->deleteSources;
    settings.force = options->force;
    settings.jobs = options->jobs;
    const RunResult result = RunItems(plan->items, *passPhrase, settings, display, seams);
    display.Summary(result.done, result.failed, result.bytes);
    return result.exitCode;
}
