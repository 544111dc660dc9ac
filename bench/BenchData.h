// Shared sizes and buffers of the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

constexpr std::size_t kMemoryBytes = 64u << 20;
constexpr std::uint64_t kFileBytes = 1ull << 30;

// Key lengths in bytes; 8 is the product's 64-bit rule, which no peer has.
constexpr int kKeyBytes[] = {8, 16, 24, 32};

std::vector<std::uint8_t>& MemoryBuffer(); // kMemoryBytes of pattern data, allocated once
