// The progress display on standard error: one line per file, redrawn, or with several files at once
// one line for the whole run, and a summary at the end.
// Problems are written through it so that they never land in the middle of a progress line.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ProgressDisplay {
  public:
    using Writer = std::function<void(std::string_view)>;

    // When not shown, only problems are written. Everything goes to `write`: standard error
    // unless a test reads it.
    explicit ProgressDisplay(bool shown, Writer write = {});

    void Start(const std::string& name, std::uint64_t size);
    void Update(std::int32_t percentage);
    void Finish();
    // The whole run's line, for several files at once: bytes of every file, files done and at work.
    void Overall(std::uint64_t done, std::uint64_t total, std::size_t filesDone, std::size_t files,
                 std::size_t inFlight);
    bool Shown() const { return m_shown; }
    void Problem(const std::string& line);
    void Summary(std::size_t done, std::size_t failed, std::uint64_t bytes);

  private:
    using Clock = std::chrono::steady_clock;
    void Draw(std::int32_t percentage);
    void DrawLine(std::string line);
    void EndLine();

    bool m_shown;
    Writer m_write;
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

// "42%  12.3 / 29.0 MB  85.1 MB/s  0:03 left  3 of 8 files done, 4 at work": the run's line.
std::string OverallLine(std::uint64_t done, std::uint64_t total, std::size_t filesDone,
                        std::size_t files, std::size_t inFlight, double seconds);

// "0:07", "1:02:03".
std::string Duration(double seconds);
