// Runs every benchmark with the ratio report, then measures the console tool's peak memory.
#include "RatioReport.h"

#include <gcrypt.h>

int main(int argc, char** argv) {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    benchmark::Initialize(&argc, argv);
    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.PrintRatios(MeasureZyrcliPeakKiB());
    benchmark::Shutdown();
    return 0;
}
