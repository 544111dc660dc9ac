// zyr_fuzz: replays files through a target's checks, or mutates a target's corpus for a bounded
// time. Not coverage-guided (see --help): the engine is a blind, seeded mutation loop.
#include "Mutator.h"
#include "Target.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

// Runs one target's check over inputs from files or from a mutator and turns the outcome into an
// exit status: 0 when every input held, 1 when one broke a property, 2 when the arguments or paths
// could not be used. main picks the target and hands over to Replay or Fuzz, and both send their
// inputs through Run, which records where the bytes lie before the check starts. Only Fuzz sets
// the failure path and installs the crash handlers, which share those globals with Run and so can
// write out the input that was being checked.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// UBSan has its own runtime beside ASan's and ends the process without the death callback: made
// to abort instead, it reaches the SIGABRT handler that writes the input out.
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}

namespace {

constexpr const char* kUsage = R"(usage:
  zyr_fuzz --list
  zyr_fuzz TARGET PATH...            replay: every file (or every file in a folder) through the
                                     target's checks; exit 1 when any input breaks one
  zyr_fuzz TARGET --fuzz SECONDS --corpus FOLDER --failures FOLDER [--seed N]
                                     mutate the corpus for SECONDS; the first input that breaks a
                                     check, or crashes under the sanitizers, is written to
                                     FOLDER/TARGET.failure and the run stops with exit 1

The engine is a blind mutation loop (bit flips, interesting bytes and words, inserts, deletes,
duplicated ranges, the target's tokens, splices, boundary lengths), seeded so that a run can be
repeated. It is NOT coverage-guided: it keeps no input for reaching new code, so it explores only
near the hand-made corpus. Each target checks properties of its decoder (round trips, agreement of
two readers, allowed verdicts), not only the absence of a crash.
)";

// The input being checked, for the crash handlers: written out with async-signal-safe calls.
const std::uint8_t* g_current = nullptr;
std::size_t g_currentLength = 0;
// Stays empty during a replay, which turns WriteCurrentInput into a no-op. Fuzz builds it before
// the handlers are installed, so a handler only reads a finished string and allocates nothing.
std::string g_failurePath;

// Serves both the crash handlers and the ordinary failure path in Fuzz. It reads through
// g_current, so the vector given to Run must still be alive.
void WriteCurrentInput() {
    if (g_failurePath.empty() || g_current == nullptr) {
        return;
    }
    const int fd = ::open(g_failurePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    // write may take fewer bytes than asked, so the loop goes on from the first unwritten one. An
    // error or a zero result ends it and leaves a shorter file, as a handler has no way to
    // recover.
    std::size_t done = 0;
    while (done < g_currentLength) {
        const ssize_t written = ::write(fd, g_current + done, g_currentLength - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
}

void OnCrash() {
    WriteCurrentInput();
    // Static and constant, so the handler has nothing to build; the length is sizeof minus one to
    // leave out the closing NUL.
    static constexpr char kNote[] = "zyr_fuzz: the crashing input is written to ";
    [[maybe_unused]] ssize_t ignored = ::write(2, kNote, sizeof kNote - 1);
    ignored = ::write(2, g_failurePath.c_str(), g_failurePath.size());
    ignored = ::write(2, "\n", 1);
}

void OnFatalSignal(int number) {
    OnCrash();
    // With the default action restored, the raised signal ends the process as it would have
    // without a handler, so the caller still sees death by that signal. Raising it with this
    // handler in place would enter it again.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// The sanitizers report through their death callback; without them the signals stand in.
void CatchCrashes() {
    // The weak declaration makes this address null when no sanitizer runtime is linked in. With
    // one, the other fatal signals are left to it, and SIGABRT alone is taken over here.
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(OnCrash);
        std::signal(SIGABRT, OnFatalSignal);
        return;
    }
    for (const int number : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        std::signal(number, OnFatalSignal);
    }
}

// The result points into the given vector, so it holds only while that vector lives unchanged;
// main keeps it until the run ends. Null means no target has that name.
const FuzzTarget* FindTarget(std::string_view name, const std::vector<FuzzTarget>& targets) {
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& target) { return target.name == name; });
    return found == targets.end() ? nullptr : &*found;
}

Bytes ReadInput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> InputFiles(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order. Sorting gives the corpus the same indexes on
        // each run, without which one seed would pick different entries and produce different
        // inputs.
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(path);
    }
    return files;
}

// The broken promise, or nothing when the input kept every one.
std::optional<std::string> Run(const FuzzTarget& target, const Bytes& input) {
    // Only the address is kept, not a copy, and it must be set before the check, since a crash
    // inside the check never comes back here.
    g_current = input.data();
    g_currentLength = input.size();
    try {
        // A check reports by throwing. The violation handler stands first so that its text is
        // returned bare, while anything else thrown is marked as escaped and counts as a failure
        // too.
        target.check(input);
    } catch (const PropertyViolation& violation) {
        return std::string(violation.what());
    } catch (const std::exception& escaped) {
        return std::string("an exception escaped: ") + escaped.what();
    } catch (...) {
        return std::string("an exception of unknown type escaped");
    }
    return std::nullopt;
}

int Replay(const FuzzTarget& target, int count, char** paths) {
    int inputs = 0;
    int broken = 0;
    for (int i = 0; i < count; ++i) {
        // A missing path ends the replay at once with 2, whereas a broken property is only
        // counted, so that one replay lists all the failing files.
        if (!std::filesystem::exists(paths[i])) {
            std::cerr << paths[i] << ": no such file or folder\n";
            return 2;
        }
        for (const auto& file : InputFiles(paths[i])) {
            const Bytes input = ReadInput(file);
            ++inputs;
            if (const auto violation = Run(target, input)) {
                std::cerr << file.string() << ": " << *violation << "\n";
                ++broken;
            }
        }
    }
    // An empty folder would otherwise pass with 0 inputs and 0 failures and look like success.
    if (inputs == 0) {
        std::cerr << target.name << ": no inputs to replay\n";
        return 2;
    }
    std::cout << target.name << ": " << inputs << " inputs, " << broken << " broke a property\n";
    return broken == 0 ? 0 : 1;
}

struct FuzzOptions {
    double seconds = 30;
    std::filesystem::path corpus;
    std::filesystem::path failures;
    std::uint64_t seed = 1;
};

int Fuzz(const FuzzTarget& target, const FuzzOptions& options) {
    if (!std::filesystem::is_directory(options.corpus)) {
        std::cerr << options.corpus.string() << ": no such folder\n";
        return 2;
    }
    std::vector<Bytes> corpus;
    for (const auto& file : InputFiles(options.corpus)) {
        corpus.push_back(ReadInput(file));
    }
    std::filesystem::create_directories(options.failures);
    // Has to precede CatchCrashes, because a handler that finds the path empty writes nothing. The
    // folder is created first, since opening the file does not create its parents.
    g_failurePath = (options.failures / (std::string(target.name) + ".failure")).string();
    CatchCrashes();
    Mutator mutator(options.seed, target, corpus);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::uint64_t runs = 0;
    // The clock is read only between inputs, so a slow check can run past the limit. For the same
    // reason a seed repeats the sequence of inputs but not how many of them fit into the time.
    while (elapsed() < options.seconds) {
        const Bytes input = mutator.Next();
        ++runs;
        if (const auto violation = Run(target, input)) {
            // The input is still in scope here, so the pointer that Run stored is valid.
            WriteCurrentInput();
            std::cerr << target.name << ": input " << runs << " (seed " << options.seed
                      << ") broke a property: " << *violation << "\n"
                      << "  written to " << g_failurePath << "\n"
                      << "  replay: zyr_fuzz " << target.name << " " << g_failurePath << "\n";
            return 1;
        }
    }
    std::cout << target.name << ": " << runs << " inputs in " << static_cast<int>(elapsed())
              << " s (seed " << options.seed << ", " << corpus.size()
              << " corpus files), no property broken\n";
    return 0;
}

// Takes name and value pairs starting with --fuzz itself. An unknown name, a name left without a
// value or a missing folder option gives nothing, and main then prints the usage.
std::optional<FuzzOptions> ParseFuzzOptions(int count, char** words) {
    FuzzOptions options;
    // The bound i + 1 < count keeps the value in range: with 5 words the pairs at 0 and 2 are
    // read, and the lone fifth word is caught by the parity test below.
    for (int i = 0; i + 1 < count; i += 2) {
        const std::string_view name = words[i];
        const char* value = words[i + 1];
        if (name == "--fuzz") {
            options.seconds = std::stod(value);
        } else if (name == "--corpus") {
            options.corpus = value;
        } else if (name == "--failures") {
            options.failures = value;
        } else if (name == "--seed") {
            options.seed = std::stoull(value);
        } else {
            return std::nullopt;
        }
    }
    if (count % 2 != 0 || options.corpus.empty() || options.failures.empty()) {
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<FuzzTarget> targets = {
        ArgumentsTarget(), ContainerTarget(),     EntryNumberTarget(), FavouritesTarget(),
        LanguageTarget(),  RelativePathsTarget(), SettingsTarget(),    Utf8Target(),
        VersionTarget(),   Windows1252Target()};
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const auto& target : targets) {
            std::cout << target.name << "\t" << target.summary << "\n";
        }
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const FuzzTarget* target = FindTarget(argv[1], targets);
    if (target == nullptr) {
        std::cerr << "unknown target " << argv[1] << " (zyr_fuzz --list)\n";
        return 2;
    }
    // The option is recognised only directly after the target; in any other place it would be
    // taken as a path to replay.
    if (std::string_view(argv[2]) == "--fuzz") {
        const auto options = ParseFuzzOptions(argc - 2, argv + 2);
        if (!options) {
            std::cerr << kUsage;
            return 2;
        }
        return Fuzz(*target, *options);
    }
    return Replay(*target, argc - 2, argv + 2);
}
