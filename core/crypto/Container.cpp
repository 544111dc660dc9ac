// Header bytes of the container.
#include "core/crypto/Container.h"

#include "core/common/Random.h"
#include "core/crypto/Bytes.h"

namespace container {

void WriteHeader(std::uint8_t* header, std::int32_t plainLength) {
    std::uint8_t filler[8];
    FillRandom(filler);
    // The filler words are non-negative 32-bit integers: their top bit is always clear.
    filler[3] &= 0x7F;
    filler[7] &= 0x7F;
    for (int i = 0; i < 8; ++i) {
        header[i] = filler[i];
    }
    StoreLe32(header + 8, static_cast<std::uint32_t>(plainLength));
}

std::int32_t ReadStoredLength(const std::uint8_t* firstBlock) {
    return static_cast<std::int32_t>(LoadLe32(firstBlock + 8));
}

} // namespace container
