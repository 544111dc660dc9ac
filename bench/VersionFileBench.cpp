// Reading the published version out of the largest answer the update check takes (64 KiB), in the
// shapes that make the reader work hardest: the about window does this on its interface thread.
#include "core/rules/UpdateCheck.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t kLargestAnswer = 64 * 1024;

// The key comes last, after a body of the given shape that fills the rest of the answer and ends
// its line.
std::string Answer(const std::string& unit) {
    const std::string key = "\r\n[Einstellungen]\r\nversion=2.3.4\r\n";
    std::string body;
    while (body.size() + unit.size() + key.size() <= kLargestAnswer) {
        body += unit;
    }
    return body + key;
}

void VersionFileRead(benchmark::State& state, const std::string& unit) {
    const std::string answer = Answer(unit);
    if (PublishedVersion(answer) != L"2.3.4") {
        state.SkipWithError("the version was not found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PublishedVersion(answer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(answer.size()));
}

} // namespace

BENCHMARK_CAPTURE(VersionFileRead, one_long_line, std::string(";"));
BENCHMARK_CAPTURE(VersionFileRead, empty_lines, std::string("\n"));
BENCHMARK_CAPTURE(VersionFileRead, keys, std::string("k=v\r\n"));
BENCHMARK_CAPTURE(VersionFileRead, sections, std::string("[s]\r\n"));
BENCHMARK_CAPTURE(VersionFileRead, unclosed_sections, std::string("[\n"));
