// The random source of a test program whose every draw is scripted. ScriptedRandom.cpp defines
// FillRandom, so when the program is linked it takes the place of the platform's generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Queues bytes for the next draws, which take them in order.
void ScriptRandomBytes(const std::vector<std::uint8_t>& bytes);

// The queued bytes that no draw has taken yet.
std::size_t ScriptedRandomBytesLeft();
