// The system's cryptographic random generator.
#pragma once

#include <cstdint>
#include <span>

// Fills the bytes from the operating system's generator; it does not fail on supported systems.
void FillRandom(std::span<std::uint8_t> bytes);
