// The progress display on standard error: one line per file, redrawn, and a summary at the end.
// Problems are written through it so that they never land in the middle of a progress line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressDisplay {
  public:
    // When not shown, only problems are written.
    explicit ProgressDisplay(bool shown);

    void Start(const std::string& name, std::uint64_t size);
    void Update(std::int32_t percentage);
    void Finish();
    void Problem(const std::string& line);
    void Summary(std::size_t done, std::size_t failed, std::uint64_t bytes);

  private:
    using Clock = std::chrono::steady_clock;
    void Draw(std::int32_t percentage);
    void EndLine();

    bool m_shown;
    bool m_lineOpen = false;
    std::size_t m_lineLength = 0;
    std::string m_name;
    std::uint64_t m_size = 0;
    Clock::time_point m_itemStart;
    Clock::time_point m_runStart;
};

// "42%  12.3 / 29.0 MB  85.1 MB/s  0:03 left  name": the line for a file, from what is known so
// far.
std::string ProgressLine(const std::string& name, std::int32_t percentage, std::uint64_t size,
                         double seconds);

// "0:07", "1:02:03".
std::string Duration(double seconds);
