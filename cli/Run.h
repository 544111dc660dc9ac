// The run over planned items: each is encrypted or decrypted, one after another or several at once,
// a failure is reported and the rest go on; with deletion, a source is destroyed only once its
// output reads back as written. Reports and the result are in the items' order either way.
#pragma once

#include "cli/Plan.h"
#include "core/crypto/PassPhrase.h"

#include <cstdint>
#include <functional>

class ProgressDisplay;

struct RunSettings {
    Direction direction = Direction::Encrypt;
    bool deleteSources = false;
    bool force = false; // an output that appears during the run is replaced, not kept
    unsigned jobs = 1;  // items at once; 0: one per hardware thread
};

// Points where a test can step in between the steps of a run.
struct RunSeams {
    // Called once every input is checked, before the pass phrase is read and anything written.
    std::function<void(const Plan&)> afterChecks;
    // Called once an item's output is in place, before it is read back for verification. With
    // several items at once it is called from their threads, one call at a time.
    std::function<void(const Item&)> afterOutputWritten;
};

struct RunResult {
    std::size_t done = 0;
    std::size_t failed = 0;
    std::uint64_t bytes = 0; // sources of the items done
    int exitCode = 0; // 0 all done, 1 an item refused by the engine or its output in the way, 3 I/O
};

// How many items go at once: the request (0: the hardware's threads), never more than there are
// items nor kMostJobs, and 1 at the least.
unsigned JobsFor(unsigned requested, std::size_t items);

RunResult RunItems(const std::vector<Item>& items, const PassPhrase& passPhrase,
                   const RunSettings& settings, ProgressDisplay& display,
                   const RunSeams& seams = {});
