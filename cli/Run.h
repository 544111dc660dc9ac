// The run over planned items: each is encrypted or decrypted in turn, a failure is reported and the
// rest go on; with deletion, a source is destroyed only once its output reads back as written.
#pragma once

#include "cli/Plan.h"
#include "crypto/PassPhrase.h"

#include <cstdint>
#include <functional>

class ProgressDisplay;

struct RunSettings {
    Direction direction = Direction::Encrypt;
    bool deleteSources = false;
};

// Points where a test can step in between the steps of an item.
struct RunSeams {
    // Called once an item's output is in place, before it is read back for verification.
    std::function<void(const Item&)> afterOutputWritten;
};

struct RunResult {
    std::size_t done = 0;
    std::size_t failed = 0;
    std::uint64_t bytes = 0; // sources of the items done
    int exitCode = 0;        // 0 all done, 1 an item refused by the engine, 3 an I/O error
};

RunResult RunItems(const std::vector<Item>& items, const PassPhrase& passPhrase,
                   const RunSettings& settings, ProgressDisplay& display,
                   const RunSeams& seams = {});
