// Progress lines: bytes follow the percentage of the file's size, the rate and time left follow
// the time since the file began.
#include "cli/ProgressDisplay.h"

#include "cli/Console.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kMegabyte = 1000.0 * 1000.0;

std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / kMegabyte);
    return text;
}

} // namespace

std::string Duration(double seconds) {
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

// The percentage, the bytes and, once anything is done, the rate and the time left.
std::string Measures(std::int32_t percentage, std::uint64_t done, std::uint64_t size,
                     double seconds) {
    char head[96];
    std::snprintf(head, sizeof head, "%3d%%  %s / %s MB", static_cast<int>(percentage),
                  Megabytes(done).c_str(), Megabytes(size).c_str());
    std::string line = head;
    if (seconds > 0 && done > 0) {
        const double rate = static_cast<double>(done) / seconds;
        char speed[48];
        std::snprintf(speed, sizeof speed, "  %.1f MB/s", rate / kMegabyte);
        line += speed;
        line += "  " + Duration(static_cast<double>(size - done) / rate) + " left";
    }
    return line;
}

std::string ProgressLine(const std::string& name, std::int32_t percentage, std::uint64_t size,
                         double seconds) {
    const std::uint64_t done = size / 100 * static_cast<std::uint64_t>(percentage) +
                               size % 100 * static_cast<std::uint64_t>(percentage) / 100;
    return Measures(percentage, done, size, seconds) + "  " + name;
}

std::string OverallLine(std::uint64_t done, std::uint64_t total, std::size_t filesDone,
                        std::size_t files, std::size_t inFlight, double seconds) {
    done = std::min(done, total);
    const auto percentage = total == 0
                                ? 100
                                : static_cast<std::int32_t>(static_cast<double>(done) * 100.0 /
                                                            static_cast<double>(total));
    char counts[96];
    std::snprintf(counts, sizeof counts, "  %zu of %zu files done, %zu at work", filesDone, files,
                  inFlight);
    return Measures(percentage, done, total, seconds) + counts;
}

ProgressDisplay::ProgressDisplay(bool shown, Writer write)
    : m_shown(shown), m_write(write ? std::move(write) : Writer(WriteStandardError)),
      m_runStart(Clock::now()) {}

void ProgressDisplay::Start(const std::string& name, std::uint64_t size) {
    m_name = name;
    m_size = size;
    m_itemStart = Clock::now();
}

void ProgressDisplay::Update(std::int32_t percentage) {
    if (m_shown) {
        Draw(percentage);
    }
}

void ProgressDisplay::Draw(std::int32_t percentage) {
    const double seconds = std::chrono::duration<double>(Clock::now() - m_itemStart).count();
    DrawLine(ProgressLine(m_name, percentage, m_size, seconds));
}

void ProgressDisplay::Overall(std::uint64_t done, std::uint64_t total, std::size_t filesDone,
                              std::size_t files, std::size_t inFlight) {
    if (m_shown) {
        const double seconds = std::chrono::duration<double>(Clock::now() - m_runStart).count();
        DrawLine(OverallLine(done, total, filesDone, files, inFlight, seconds));
    }
}

void ProgressDisplay::DrawLine(std::string line) {
    const std::size_t length = line.size();
    // Blanks wipe what is left of a longer earlier line; no terminal control sequences needed.
    if (length < m_lineLength) {
        line.append(m_lineLength - length, ' ');
    }
    m_write("\r" + line);
    m_lineLength = length;
    m_lineOpen = true;
}

void ProgressDisplay::EndLine() {
    if (m_lineOpen) {
        m_write("\n");
        m_lineOpen = false;
        m_lineLength = 0;
    }
}

void ProgressDisplay::Finish() {
    EndLine();
}

void ProgressDisplay::Problem(const std::string& line) {
    EndLine();
    m_write("zyrcli: " + line + "\n");
}

void ProgressDisplay::Summary(std::size_t done, std::size_t failed, std::uint64_t bytes) {
    if (!m_shown) {
        return;
    }
    EndLine();
    const double seconds = std::chrono::duration<double>(Clock::now() - m_runStart).count();
    char text[160];
    std::snprintf(text, sizeof text, "%zu file%s done, %zu failed, %s MB in %.1f s\n", done,
                  done == 1 ? "" : "s", failed, Megabytes(bytes).c_str(), seconds);
    m_write(text);
}
