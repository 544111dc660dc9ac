// Several items at once, each on a thread of its own with its own cipher object: every item keeps
// its atomic output, verification and deletion, and reports come out in the items' order.
#pragma once

#include "cli/Run.h"

// `jobs` threads, at least 2; at most `jobs` items are at work, so at most that many items' buffers
// are held. Decryption of each file gets its share of the hardware's threads.
RunResult RunAtOnce(const std::vector<Item>& items, const PassPhrase& passPhrase,
                    const RunSettings& settings, ProgressDisplay& display, const RunSeams& seams,
                    unsigned jobs);
