// The credits text: the ticker starts off screen, so the blanks come first; every part ends with
// the ticker's separator.
#include "core/i18n/CreditsText.h"

namespace {

// The ticker scrolls the text in from the right edge of its window: this many blanks fill it.
constexpr std::size_t kLeadingBlanks = 62;
constexpr std::wstring_view kSeparator = L" >>> ";
// The first part reads on from the version: ">>> Murvello v2.3.3 by the Murvello developers".
constexpr std::wstring_view kCredits[] = {
    L" by the Murvello developers",
    L"Twofish cipher class by the Murvello cipher developers",
    L"Context-menu extension built on the work of the Murvello shell developers",
};
constexpr std::wstring_view kThanked = L"all testers, translators and everyone who reported a bug";

} // namespace

std::wstring ComposeCreditsText(std::wstring_view closing, std::wstring_view thanks,
                                ProgramVersion version) {
    std::wstring text(kLeadingBlanks, L' ');
    text += L">>> Murvello v";
    text += std::to_wstring(version.major) + L"." + std::to_wstring(version.minor) + L"." +
            std::to_wstring(version.revision);
    for (const std::wstring_view credit : kCredits) {
        text += credit;
        text += kSeparator;
    }
    text += thanks;
    text += kThanked;
    text += kSeparator;
    text += closing;
    return text;
}
