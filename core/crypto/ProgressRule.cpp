// The percentage and threshold arithmetic in doubles, in the order the rule states it, so that
// every value comes out the same as the per-block loop it stands for.
#include "core/crypto/ProgressRule.h"

#include <cmath>

std::int32_t ProgressRule::Raise(std::uint64_t offset) {
    const double total = static_cast<double>(m_total);
    const double percentage = std::floor(static_cast<double>(offset) / total * 100.0);
    m_last = static_cast<std::int32_t>(percentage);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    m_threshold =
        static_cast<std::uint64_t>(std::nearbyint((percentage + 1.0) / 100.0 * total + 1.0));
    return m_last;
}
