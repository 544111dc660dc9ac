// The operating-system class table over version records, and the cache that keeps one answer for
// the process but never a failed query.
#include "app/OperatingSystem.h"

#include <gtest/gtest.h>

namespace {
// The lambdas hold copies, so the query stays usable after this function's parameters are gone.
// Passing std::nullopt as the suite stands for an extended query that fails, while the version
// query itself still succeeds.
VersionQuery Fixed(VersionRecord record, std::optional<std::uint16_t> suite = 0,
                   bool wow64 = false) {
    return {[record] { return std::optional<VersionRecord>(record); }, [suite] { return suite; },
            [wow64] { return wow64; }};
}
} // namespace

// For 5.1 the bit 0x200 decides, not the whole value: 0x100 gives 7, 0x300 gives 8. From 6.0 on
// the suite no longer matters and wow64 chooses between 10 and 11.
TEST(OperatingSystem, ClassTableForVersionRecords) {
    const struct {
        VersionRecord record;
        std::uint16_t suite;
        bool wow64;
        int osClass;
    } cases[] = {
        {{0, 3, 10}, 0, false, 0},     {{1, 4, 0}, 0, false, 1},    {{1, 4, 10}, 0, false, 2},
        {{1, 4, 90}, 0, false, 3},     {{1, 4, 50}, 0, false, 0},   {{2, 3, 51}, 0, false, 4},
        {{2, 4, 0}, 0, false, 5},      {{2, 5, 0}, 0, false, 6},    {{2, 5, 1}, 0x100, false, 7},
        {{2, 5, 1}, 0x300, false, 8},  {{2, 5, 1}, 0x200, true, 8}, {{2, 5, 2}, 0, false, 9},
        {{2, 5, 3}, 0, false, 0},      {{2, 6, 0}, 0, false, 10},   {{2, 6, 1}, 0, true, 11},
        {{2, 6, 3}, 0x200, false, 10}, {{2, 10, 0}, 0, true, 11},   {{2, 10, 0}, 0, false, 10},
        {{2, 2, 0}, 0, false, 0},      {{3, 6, 0}, 0, false, 0},
    };
    for (const auto& c : cases) {
        const Detection detection = ClassifyOperatingSystem(Fixed(c.record, c.suite, c.wow64));
        EXPECT_EQ(detection.osClass, c.osClass)
            << c.record.platformId << " " << c.record.majorVersion << "." << c.record.minorVersion;
        // A version outside the table also gets class 0 but is no failure, so only this field
        // separates it from a query that went wrong.
        EXPECT_EQ(detection.failure, DetectionFailure::None);
    }
}

TEST(OperatingSystem, FailedQueriesGiveClassZeroAndAreNotCached) {
    int calls = 0;
    bool fail = true;
    // The query refers to calls and fail by reference, so the test can change its outcome after
    // the detector has been built; both must outlive the detector.
    VersionQuery query{[&]() -> std::optional<VersionRecord> {
                           ++calls;
                           if (fail) {
                               return std::nullopt;
                           }
                           return VersionRecord{2, 5, 0};
                       },
                       [] { return std::optional<std::uint16_t>(0); }, [] { return false; }};
    OperatingSystemDetector detector(query);
    EXPECT_EQ(detector.Detect().failure, DetectionFailure::VersionQueryFailed);
    EXPECT_EQ(detector.Detect().osClass, 0);
    fail = false;
    EXPECT_EQ(detector.Detect().osClass, 6);
    // Another query would now fail, so a good answer here can only come from the cache.
    fail = true;
    const Detection cached = detector.Detect();
    EXPECT_EQ(cached.osClass, 6);
    EXPECT_EQ(cached.failure, DetectionFailure::None);
    // Two failed queries and one successful one; the fourth Detect asked nothing.
    EXPECT_EQ(calls, 3);

    // The extended query of version 5.1 can fail on its own.
    const Detection noSuite = ClassifyOperatingSystem(Fixed({2, 5, 1}, std::nullopt));
    EXPECT_EQ(noSuite.osClass, 0);
    EXPECT_EQ(noSuite.failure, DetectionFailure::VersionQueryFailed);
}

TEST(OperatingSystem, NamesAndRefusalText) {
    const wchar_t* names[] = {L"Windows 32s",  L"Windows 95",       L"Windows 98",
                              L"Windows ME",   L"Windows NT 3",     L"Windows NT 4",
                              L"Windows 2000", L"Windows XP",       L"Windows XP Home Edition",
                              L"Windows 2003", L"Windows Vista 32", L"Windows Vista 64"};
    // The index is the class number from the table of version records, so a new class needs its
    // name at the matching place and the bounds here and below moved.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(OperatingSystemName(i), names[i]);
    }
    // Numbers on either side of the table give an empty name instead of reading past its ends.
    EXPECT_EQ(OperatingSystemName(-1), L"");
    EXPECT_EQ(OperatingSystemName(12), L"");
    EXPECT_EQ(UnsupportedSystemText(1),
              L"Murvello l\u00E4uft nicht unter dem Betriebssystem Windows 95");
}
