// Collects each benchmark's rate and prints the ratio table that the goals are stated in.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReport : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints ours / libgcrypt, ours / memcpy, threaded decryption / (threads x one thread),
    // file / memory, file / copy and the console tool's peak memory.
    void PrintRatios(long zyrcliPeakKiB) const;

  private:
    double Rate(const std::string& name) const;
    std::map<std::string, double> m_rates; // bytes or items per second
};

// Runs zyrcli over the benchmark's 1 GiB file and returns its peak resident memory in KiB (-1 on
// failure).
long MeasureZyrcliPeakKiB();
