// Fixed bytes in place of common/Random_*.cpp: the linker takes this FillRandom and leaves the
// library's own unused. Every draw gives the same bytes, whichever thread draws and in whatever
// order, so two runs of the same files write the same containers byte for byte.
#include "FixedRandom.h"

#include "core/common/Random.h"

void FillRandom(std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(kFixedRandomFirst + kFixedRandomStep * i);
    }
}
