// What a target promises about a decoder: a broken promise is thrown as a PropertyViolation, which
// the driver reports together with the input that broke it.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using Input = std::span<const std::uint8_t>;

struct PropertyViolation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void Expect(bool holds, const char* promise) {
    if (!holds) {
        throw PropertyViolation(promise);
    }
}

// A stable hash of the input: targets derive their choices from it, so a replay repeats them.
inline std::uint64_t InputHash(Input input) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const std::uint8_t byte : input) {
        hash = (hash ^ byte) * 0x100000001b3u;
    }
    return hash;
}
