// Which Windows the program runs on: the class table over a version record, the cached detection,
// the system's name per class, and the Windows folder with the on-screen keyboard inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the version query reports; the suite mask only on the extended query.
struct VersionRecord {
    std::uint32_t platformId = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
};

// The platform's answers, injectable so the table runs without the platform. An empty optional is a
// failed call.
struct VersionQuery {
    std::function<std::optional<VersionRecord>()> version;
    std::function<std::optional<std::uint16_t>()> suiteMask;
    std::function<bool()> runsUnderWow64;
};

enum class DetectionFailure {
    None,
    VersionQueryFailed, // the caller tells the user; the class is 0 and not cached
};

struct Detection {
    int osClass = 0;
    DetectionFailure failure = DetectionFailure::None;
};

// The classes 0..11 in the order of the table; classes 0..5 are refused at start-up.
constexpr int kFirstSupportedClass = 6;

// The class for one query. Unlisted versions give 0: only a first detection gets this far, and the
// cache is still empty then.
Detection ClassifyOperatingSystem(const VersionQuery& query);

// The cached detection: computed once per process, except that a failed query is not cached.
class OperatingSystemDetector {
  public:
    explicit OperatingSystemDetector(VersionQuery query) : m_query(std::move(query)) {}
    Detection Detect();

  private:
    VersionQuery m_query;
    std::optional<int> m_cached;
};

// The exact name of a class; the empty text outside 0..11.
std::wstring OperatingSystemName(int osClass);

// The fixed texts of a start-up that cannot run: no language is loaded yet, so they are German.
inline constexpr const wchar_t* kSystemMessageTitle = L"Achtung";
inline constexpr const wchar_t* kDetectionFailedText =
    L"Das Betriebssystem konnte nicht korrekt erkannt werden:\r\nFehler im API-Aufruf";
// "Murvello läuft nicht unter dem Betriebssystem " and the class's name.
std::wstring UnsupportedSystemText(int osClass);

// The platform part, in the Windows build only.

// The platform's version query: GetVersionExW with the short and the extended record,
// IsWow64Process.
VersionQuery PlatformVersionQuery();

// The process-wide detection with the platform's query. On a failure the caller shows
// kDetectionFailedText with the error icon and title kSystemMessageTitle.
Detection DetectOperatingSystem();

// The Windows folder as the platform reports it; empty when the call fails.
std::wstring GetWindowsFolder();

// The on-screen keyboard: the Windows folder, "\System32\osk.exe".
std::wstring OnScreenKeyboardPath();
