// The tool's command line: a verb, paths and options in any order (GNU style, "--" ends options).
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class Command { Encrypt, Decrypt, Help, Version };

struct Options {
    Command command = Command::Help;
    std::vector<std::filesystem::path> paths;
    std::optional<std::filesystem::path> output;         // -o
    std::optional<std::filesystem::path> passPhraseFile; // --passphrase-file; "-" is standard input
    bool deleteSources = false;
    bool force = false;
    bool quiet = false;
    unsigned jobs = 0; // -j; 0 until given: one per hardware thread
};

// The most items a run processes at once; a larger -j is taken as this.
inline constexpr unsigned kMostJobs = 64;

// The error is a one-line reason for the usage message.
std::expected<Options, std::string> ParseOptions(const std::vector<std::filesystem::path>& args);

// The text --help prints.
std::string HelpText();
