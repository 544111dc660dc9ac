// When a container operation raises Progress: about a hundred times, whatever the size.
#pragma once

#include <cstdint>

class ProgressRule {
  public:
    // total: the number of bytes being processed (the container length).
    explicit ProgressRule(std::uint64_t total) : m_total(total) {}

    // The offset of the next block whose completion raises Progress.
    std::uint64_t NextEventOffset() const { return (m_threshold + 15) / 16 * 16; }

    // Call after the block at NextEventOffset() is processed; returns the percentage to raise.
    std::int32_t Raise(std::uint64_t offset);

    std::int32_t Last() const { return m_last; }

  private:
    std::uint64_t m_total;
    std::uint64_t m_threshold = 0;
    std::int32_t m_last = 0;
};
