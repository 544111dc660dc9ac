// The items of a run, worked out and checked before anything is written: each input file or every
// file below an input folder, with its output name, or the reason it is refused.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class Direction { Encrypt, Decrypt };

struct Item {
    std::filesystem::path source;
    std::filesystem::path output;
    std::uint64_t size = 0; // of the source
};

struct Refusal {
    std::filesystem::path path;
    std::string reason;
};

struct Plan {
    std::vector<Item> items;
    std::vector<Refusal> refusals; // when not empty, nothing may be written
};

struct PlanRequest {
    Direction direction = Direction::Encrypt;
    std::vector<std::filesystem::path> paths;
    std::optional<std::filesystem::path> output; // for a single input file
    bool force = false;
};

// A folder given with -o is a usage error (the error text); everything else is an item or a
// refusal.
std::expected<Plan, std::string> MakePlan(const PlanRequest& request);

// FILE -> FILE.zyr; FILE.zyr -> FILE (the extension compared in lower case); empty when a name
// to decrypt has no ".zyr" extension.
std::optional<std::filesystem::path> DefaultOutput(Direction direction,
                                                   const std::filesystem::path& source);
