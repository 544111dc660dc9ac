// Random bytes on Linux from getrandom, retried on interruption.
#include "core/common/Random.h"

#include <cerrno>
#include <cstdlib>
#include <sys/random.h>

void FillRandom(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::abort(); // no entropy source: never write predictable filler words
        }
        done += static_cast<std::size_t>(got);
    }
}
