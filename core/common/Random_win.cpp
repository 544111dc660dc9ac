// Random bytes on Windows from RtlGenRandom (advapi32's SystemFunction036), present since XP.
#include "core/common/Random.h"

#include <windows.h>

#include <cstdlib>
#include <ntsecapi.h>

void FillRandom(std::span<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    if (!RtlGenRandom(bytes.data(), static_cast<ULONG>(bytes.size()))) {
        std::abort(); // no entropy source: never write predictable filler words
    }
}
