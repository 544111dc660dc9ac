// The operating-system class table, its cache and the names; the platform answers come injected.
#include "app/OperatingSystem.h"

#include <array>

namespace {
constexpr std::uint32_t kPlatformWin32s = 0;
constexpr std::uint32_t kPlatformWindows = 1;
constexpr std::uint32_t kPlatformNt = 2;
constexpr std::uint16_t kSuitePersonal = 0x200;
constexpr int kUnlisted = 0;

constexpr std::array<const wchar_t*, 12> kNames = {
    L"Windows 32s",  L"Windows 95",       L"Windows 98",
    L"Windows ME",   L"Windows NT 3",     L"Windows NT 4",
    L"Windows 2000", L"Windows XP",       L"Windows XP Home Edition",
    L"Windows 2003", L"Windows Vista 32", L"Windows Vista 64",
};

Detection Failed() {
    return {0, DetectionFailure::VersionQueryFailed};
}
} // namespace

Detection ClassifyOperatingSystem(const VersionQuery& query) {
    const std::optional<VersionRecord> record = query.version();
    if (!record) {
        return Failed();
    }
    const std::uint32_t major = record->majorVersion;
    const std::uint32_t minor = record->minorVersion;
    if (record->platformId == kPlatformWin32s) {
        return {0};
    }
    if (record->platformId == kPlatformWindows) {
        if (minor == 0) {
            return {1};
        }
        if (minor == 10) {
            return {2};
        }
        if (minor == 90) {
            return {3};
        }
        return {kUnlisted};
    }
    if (record->platformId != kPlatformNt) {
        return {kUnlisted};
    }
    if (major == 3) {
        return {4};
    }
    if (major == 4) {
        return {5};
    }
    if (major == 5) {
        if (minor == 0) {
            return {6};
        }
        if (minor == 1) {
            const std::optional<std::uint16_t> suite = query.suiteMask();
            if (!suite) {
                return Failed();
            }
            return {(*suite & kSuitePersonal) != 0 ? 8 : 7};
        }
        if (minor == 2) {
            return {9};
        }
        return {kUnlisted};
    }
    // Later systems report 6.x, or their real version once the program declares them in its
    // manifest; they must not fall back to the refused class 0.
    if (major >= 6) {
        return {query.runsUnderWow64() ? 11 : 10};
    }
    return {kUnlisted};
}

Detection OperatingSystemDetector::Detect() {
    if (m_cached) {
        return {*m_cached};
    }
    const Detection detection = ClassifyOperatingSystem(m_query);
    if (detection.failure == DetectionFailure::None) {
        m_cached = detection.osClass;
    }
    return detection;
}

std::wstring OperatingSystemName(int osClass) {
    if (osClass < 0 || osClass >= static_cast<int>(kNames.size())) {
        return {};
    }
    return kNames[static_cast<std::size_t>(osClass)];
}

std::wstring UnsupportedSystemText(int osClass) {
    return L"Murvello l\u00E4uft nicht unter dem Betriebssystem " + OperatingSystemName(osClass);
}
