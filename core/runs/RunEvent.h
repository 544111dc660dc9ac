// What the window side of a run hears of its work, in list order.
#pragma once

#include "core/common/Error.h"

#include <cstdint>

struct RunEvent {
    enum class Kind {
        FileStarted,  // the entry `index` is being processed
        Progress,     // the cipher's Progress event for the entry being processed
        FileFinished, // the entry's output is complete (and verified, when its source went)
        Failed,       // the entry failed with `error` (a kind, no text); the run ends here
    };
    Kind kind = Kind::Progress;
    int index = 0;
    std::int32_t percentage = 0;
    Error error;
};
