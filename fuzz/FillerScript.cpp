// Scripted random bytes in place of common/Random_*.cpp. A draw of two filler words (8 bytes) takes
// the script; one beyond it gets zeros and is remembered, so the target that made it reports it.
// Other draws (the temporary names of output files) get bytes that differ on every draw.
#include "FillerScript.h"

#include "core/common/Random.h"

#include <deque>

namespace {

struct Script {
    std::deque<std::uint8_t> bytes;
    bool overdrawn = false;
};

Script& TheScript() {
    static Script script;
    return script;
}

} // namespace

void ScriptFiller(Input bytes) {
    TheScript().bytes.insert(TheScript().bytes.end(), bytes.begin(), bytes.end());
}

bool FillerScriptUsedUp() {
    const bool usedUp = TheScript().bytes.empty() && !TheScript().overdrawn;
    TheScript() = Script{};
    return usedUp;
}

void FillRandom(std::span<std::uint8_t> bytes) {
    constexpr std::size_t kFillerDraw = 8;
    if (bytes.size() != kFillerDraw) {
        static std::uint64_t counter = 0;
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>((++counter * 0x9E3779B97F4A7C15u) >> 56);
        }
        return;
    }
    for (auto& byte : bytes) {
        if (TheScript().bytes.empty()) {
            TheScript().overdrawn = true;
            byte = 0;
            continue;
        }
        byte = TheScript().bytes.front();
        TheScript().bytes.pop_front();
    }
}
