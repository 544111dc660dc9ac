// The update check's rules.
#include "core/rules/UpdateCheck.h"

#include "core/common/AnsiCodePage.h"
#include "core/settings/IniFormat.h"
#include "core/settings/modINI.h"

#include <climits>

namespace {

// The leading digits of a part, saturating rather than overflowing.
int PartNumber(std::wstring_view part) {
    int number = 0;
    for (const wchar_t c : part) {
        if (c < L'0' || c > L'9') {
            break;
        }
        const int digit = c - L'0';
        if (number > (INT_MAX - digit) / 10) {
            return INT_MAX;
        }
        number = number * 10 + digit;
    }
    return number;
}

} // namespace

ProgramVersion ParseVersion(std::wstring_view text) {
    int parts[3] = {0, 0, 0};
    for (int& part : parts) {
        const std::size_t dot = text.find(L'.');
        part = PartNumber(text.substr(0, dot));
        if (dot == std::wstring_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    return ProgramVersion{parts[0], parts[1], parts[2]};
}

bool IsNewer(const ProgramVersion& published, const ProgramVersion& own) {
    if (published.major != own.major) {
        return published.major > own.major;
    }
    if (published.minor != own.minor) {
        return published.minor > own.minor;
    }
    return published.revision > own.revision;
}

std::wstring PublishedVersion(std::string_view versionFile) {
    std::wstring version = ReadIniValue(FromAnsi(versionFile), kSettingsSection, L"version");
    std::erase(version, L'\0');
    return version;
}

std::wstring NewerVersionQuestion(std::wstring_view newer, std::wstring_view version,
                                  std::wstring_view question) {
    std::wstring text(newer);
    text += L"\r\n[Version ";
    text += version;
    text += L"]\r\n";
    text += question;
    return text;
}

int TickerStep(int position, int textWidth) {
    const int next = position - 1;
    return next <= -textWidth ? 1 : next;
}
