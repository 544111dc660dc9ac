// Command-line parsing. Arguments stay paths throughout and are compared through their UTF-8 form,
// so names in any script pass unchanged on both systems.
#include "cli/Options.h"

#include "cli/PassPhraseInput.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The bytes are copied from char8_t into a plain string so that they compare with ordinary
// literals and join into messages.
std::string Utf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Sets a value option once; a second use is an error rather than a silent override.
std::optional<std::string> Assign(std::optional<fs::path>& slot, const fs::path& value,
                                  const std::string& name) {
    // Being set is what counts, not the content: an empty value passes here as the first use and
    // is refused at the end of ParseOptions.
    if (slot) {
        return name + " is given more than once";
    }
    slot = value;
    return std::nullopt;
}

// A count of items at once: digits only, at least 1; anything above kMostJobs is kMostJobs.
std::optional<std::string> AssignJobs(unsigned& jobs, const std::string& value,
                                      const std::string& name) {
    // Zero can stand for "not given yet" because no accepted value is zero.
    if (jobs != 0) {
        return name + " is given more than once";
    }
    // The order matters: std::stoul runs only on one to nine digits, at most 999999999, which fits
    // even a 32-bit unsigned long, so it cannot throw. Signs and spaces fail the digit test, and
    // "00" fails as zero.
    if (value.empty() || value.size() > 9 ||
        value.find_first_not_of("0123456789") != std::string::npos || std::stoul(value) == 0) {
        return name + " needs a whole number of at least 1, not '" + value + "'";
    }
    // "8" stays 8, while "100" becomes 64.
    jobs = std::min<unsigned>(static_cast<unsigned>(std::stoul(value)), kMostJobs);
    return std::nullopt;
}

} // namespace

// Goes through the arguments once, putting options into their fields and everything else into
// words. The verb and the rules that join several options are checked only after the loop, since
// an option may follow the paths it applies to. The first error found is the one returned.
std::expected<Options, std::string> ParseOptions(const std::vector<fs::path>& args) {
    Options options;
    std::vector<fs::path> words; // the verb and the paths, in order
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = Utf8(args[i]);
        // After "--" even "-q" or a second "--" is a word. The length test comes before the look
        // at the first character, so an empty argument is a word too.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(args[i]); // a lone "-" is a name too
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            // Returns at once, so neither a verb nor the arguments after it are checked; an error
            // in an earlier argument has already been returned.
            options.command = Command::Help;
            return options;
        } else if (arg == "--version") {
            options.command = Command::Version;
            return options;
        } else if (arg == "--delete") {
            options.deleteSources = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "-o" || arg == "--passphrase-file") {
            // Only a missing argument is an error. The next one is taken as the value whatever it
            // looks like, so "-o --force" names an output called "--force".
            if (i + 1 >= args.size()) {
                return std::unexpected(arg + " needs a value");
            }
            auto& slot = arg == "-o" ? options.output : options.passPhraseFile;
            // Stepping the index here keeps the loop from reading the value again as a word or an
            // option.
            if (auto error = Assign(slot, args[++i], arg)) {
                return std::unexpected(*error);
            }
        } else if (arg == "-j" || arg == "--jobs") {
            if (i + 1 >= args.size()) {
                return std::unexpected(arg + " needs a value");
            }
            // All spellings fill the same field, so "-j 2 --jobs=3" is refused as a second use.
            if (auto error = AssignJobs(options.jobs, Utf8(args[++i]), arg)) {
                return std::unexpected(*error);
            }
        } else if (arg.starts_with("--jobs=")) {
            // The prefix is 7 characters long: "--jobs=8" leaves "8", and "--jobs=" leaves an
            // empty text that AssignJobs refuses.
            if (auto error = AssignJobs(options.jobs, arg.substr(7), "--jobs")) {
                return std::unexpected(*error);
            }
        } else if (arg.starts_with("--passphrase-file=")) {
            // Cut from the char8_t text, past the 18 characters of the prefix, because a path made
            // from char8_t is read as UTF-8; one made from the plain string would be read in the
            // system's code page on Windows.
            const fs::path value(std::u8string(args[i].u8string().substr(18)));
            if (auto error = Assign(options.passPhraseFile, value, "--passphrase-file")) {
                return std::unexpected(*error);
            }
        } else {
            // Short options do not combine or carry their value: "-j4" ends here, as only "-j 4"
            // is known.
            return std::unexpected("unknown option " + arg);
        }
    }
    if (words.empty()) {
        return std::unexpected(std::string("no command given (encrypt or decrypt)"));
    }
    // The verb is the first word, not the first argument, so "--force encrypt a" works.
    const std::string verb = Utf8(words.front());
    if (verb == "encrypt") {
        options.command = Command::Encrypt;
    } else if (verb == "decrypt") {
        options.command = Command::Decrypt;
    } else {
        return std::unexpected("unknown command " + verb + " (encrypt or decrypt)");
    }
    // There is at least one word by now, so the range is valid; "encrypt a b" leaves a and b.
    options.paths.assign(words.begin() + 1, words.end());
    if (options.paths.empty()) {
        return std::unexpected(std::string("no path given"));
    }
    // Counts the paths as given and does not look at the disk, so a single folder with -o passes
    // this test.
    if (options.output && options.paths.size() > 1) {
        return std::unexpected(std::string("-o names the output of one input file only"));
    }
    // Catches "--passphrase-file=" with nothing after it, as well as an empty separate argument.
    if (options.passPhraseFile && options.passPhraseFile->empty()) {
        return std::unexpected(std::string("--passphrase-file needs a file name"));
    }
    if (options.output && options.output->empty()) {
        return std::unexpected(std::string("-o needs a file name"));
    }
    return options;
}

// The pass-phrase length and the most jobs are put in from their constants and follow them.
// Everything else is fixed text, including the 5 characters for encrypting, and has to be changed
// by hand along with the code it describes.
std::string HelpText() {
    return "Usage: zyrcli encrypt [options] PATH...   each file -> FILE.zyr; a folder -> every "
           "file below it\n"
           "       zyrcli decrypt [options] PATH...   each FILE.zyr -> FILE; a folder -> every "
           ".zyr below it\n"
           "       zyrcli --help | --version\n"
           "\n"
           "Options (before or after the paths; -- ends them):\n"
           "  -o OUT                 output name (one input file only)\n"
           "  --passphrase-file F    first line of F (UTF-8, line end removed, at most " +
           std::to_string(kLongestPassPhraseBytes) +
           " bytes);\n"
           "                         \"-\" reads standard input\n"
           "  --delete               destroy each source once its output reads back as the data\n"
           "                         processed and the source is unchanged\n"
           "  --force                replace outputs that exist (without it, such items are "
           "refused);\n"
           "                         never a device, pipe or socket\n"
           "  -j N, --jobs N         process up to N items at once (default: one per hardware\n"
           "                         thread, at most " +
           std::to_string(kMostJobs) +
           "); reports still come in the items' order\n"
           "  -q, --quiet            no progress display\n"
           "\n"
           "The pass phrase never comes from the command line. Without --passphrase-file it is "
           "asked\n"
           "for on the terminal (twice when encrypting). Encrypting needs at least 5 characters, "
           "each\n"
           "with a Windows-1252 byte.\n"
           "\n"
           "Every input is checked before any is processed; when one is refused, nothing is "
           "written.\n"
           "Containers have no check value: damage that leaves the length field intact decrypts "
           "to\n"
           "damaged data without an error.\n"
           "\n"
           "Exit codes:\n"
           "  0  all done\n"
           "  1  some item refused before the run, or failed in it (wrong pass phrase, damaged "
           "container,\n"
           "     an output that appeared during the run)\n"
           "  2  usage error (options, or no usable pass phrase)\n"
           "  3  an I/O error (reading, writing, an output that did not read back as written, or "
           "a\n"
           "     source that could not be destroyed)\n";
}
