// Scripted random bytes in place of common/Random_*.cpp: the linker takes this FillRandom and
// leaves the library's own unused. A draw beyond the script fails the running test.
#include "ScriptedRandom.h"

#include "core/common/Random.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

std::deque<std::uint8_t>& Script() {
    static std::deque<std::uint8_t> script;
    return script;
}

} // namespace

void ScriptRandomBytes(const std::vector<std::uint8_t>& bytes) {
    Script().insert(Script().end(), bytes.begin(), bytes.end());
}

std::size_t ScriptedRandomBytesLeft() {
    return Script().size();
}

void FillRandom(std::span<std::uint8_t> bytes) {
    if (Script().size() < bytes.size()) {
        ADD_FAILURE() << "a draw of " << bytes.size() << " random bytes with " << Script().size()
                      << " scripted";
        Script().resize(bytes.size(), 0);
    }
    for (auto& b : bytes) {
        b = Script().front();
        Script().pop_front();
    }
}
