// The desktop's work area in pixels, as the platform reports it; shared by placement and snapping.
#pragma once

#include <cstdint>

struct WorkAreaPixels {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
