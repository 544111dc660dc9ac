// The update information: "version.ini" read as the settings reader reads its key, nothing but the
// first "Einstellungen" section counting; each dotted part read as its leading digits up to the
// largest int; IsNewer a strict order that agrees with comparing the parts as numbers.
#include "Scratch.h"
#include "Target.h"

#include "core/common/AnsiCodePage.h"
#include "core/rules/UpdateCheck.h"
#include "core/settings/IniFormat.h"
#include "core/settings/modINI.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// The settings reader's value of the key in the file made of these bytes, without the zero
// characters, which the update check drops.
std::wstring ReadAfterWriting(const std::string& bytes) {
    const auto file = ScratchFolder() / "version.ini";
    WriteWholeFile(file,
                   std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    std::wstring value = ReadSetting(file, kSettingsSection, L"version");
    std::erase(value, L'\0');
    return value;
}

// The version the file gives, after the checks of how it was read.
std::wstring CheckReading(Input input) {
    const std::string bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const std::wstring version = PublishedVersion(bytes);
    Expect(version == ReadAfterWriting(bytes),
           "the version is not the settings reader's value of its key");
    Expect(version.size() <= kMaxSettingLength &&
               version.find_first_of(L"\r\n") == std::wstring::npos,
           "the version is longer than the buffer or holds a line end");
    const auto file = ScratchFolder() / "version.ini";
    std::wstring folded = ReadSetting(file, L"EINSTELLUNGEN", L"VERSION");
    std::erase(folded, L'\0');
    Expect(folded == version, "the section or the key was matched with regard to case");
    // Other sections, before or after, are not read; a second "Einstellungen" only counts when the
    // file has none of its own.
    const std::string other = "[Andere]\r\nversion=9.9.9\r\n";
    Expect(PublishedVersion(other + bytes) == version, "a section before changed the version");
    Expect(PublishedVersion(bytes + "\r\n" + other) == version,
           "a section after changed the version");
    const bool hasSection = PublishedVersion(bytes + "\r\n[Einstellungen]\r\nversion=9.9.9\r\n") ==
                            std::wstring(L"9.9.9");
    if (!hasSection) {
        Expect(PublishedVersion(bytes + "\r\n[Einstellungen]\r\nversion=7.7.7\r\n") == version,
               "a second section of the same name changed the version");
    }
    return version;
}

// The part's number written out from its digits: leading zeros dropped, anything longer than the
// largest int, or as long and greater, is the largest int.
int ExpectedPart(std::wstring_view part) {
    std::wstring digits;
    for (const wchar_t c : part) {
        if (c < L'0' || c > L'9') {
            break;
        }
        if (!digits.empty() || c != L'0') {
            digits += c;
        }
    }
    const std::wstring largest = std::to_wstring(INT_MAX);
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest)) {
        return INT_MAX;
    }
    return digits.empty() ? 0 : std::stoi(digits);
}

ProgramVersion ExpectedVersion(std::wstring_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t index = 0;
    std::wstring part;
    for (const wchar_t c : text) {
        if (c == L'.') {
            parts[index] = ExpectedPart(part);
            part.clear();
            if (++index == 3) {
                break;
            }
        } else {
            part += c;
        }
    }
    if (index < 3) {
        parts[index] = ExpectedPart(part);
    }
    return {parts[0], parts[1], parts[2]};
}

bool Same(const ProgramVersion& a, const ProgramVersion& b) {
    return a.major == b.major && a.minor == b.minor && a.revision == b.revision;
}

// Each part padded to the width of the largest int: the texts order as the versions do.
std::wstring Padded(const ProgramVersion& v) {
    std::wstring text;
    for (const int part : {v.major, v.minor, v.revision}) {
        const std::wstring digits = std::to_wstring(part);
        text += std::wstring(10 - digits.size(), L'0') + digits + L'.';
    }
    return text;
}

// The texts to compare: every line of the file and the value the reader found.
std::vector<std::wstring> VersionTexts(Input input, const std::wstring& version) {
    const std::wstring text =
        FromAnsi(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    std::vector<std::wstring> texts = {version};
    std::size_t begin = 0;
    while (begin <= text.size() && texts.size() < 24) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", begin), text.size());
        const std::wstring line = text.substr(begin, end - begin);
        const std::size_t equals = line.find(L'=');
        texts.push_back(equals == std::wstring::npos ? line : line.substr(equals + 1));
        begin = end + 1;
    }
    return texts;
}

void CheckOrder(const std::vector<ProgramVersion>& versions) {
    for (const auto& a : versions) {
        Expect(!IsNewer(a, a), "a version is newer than itself");
        for (const auto& b : versions) {
            const bool newer = IsNewer(a, b);
            Expect(newer == (Padded(a) > Padded(b)),
                   "IsNewer disagrees with comparing the parts as numbers");
            Expect(!(newer && IsNewer(b, a)), "two versions are each newer than the other");
            Expect(Same(a, b) || newer || IsNewer(b, a), "two different versions are not ordered");
            for (const auto& c : versions) {
                Expect(!(newer && IsNewer(b, c)) || IsNewer(a, c), "IsNewer is not transitive");
            }
        }
    }
}

void CheckVersion(Input input) {
    const std::wstring version = CheckReading(input);
    std::vector<ProgramVersion> versions = {{2, 3, 3}, {0, 0, 0}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const std::wstring& text : VersionTexts(input, version)) {
        const ProgramVersion parsed = ParseVersion(text);
        Expect(Same(parsed, ExpectedVersion(text)),
               "a part is not the number of its leading digits (the largest int at most)");
        versions.push_back(parsed);
    }
    CheckOrder(versions);
}

} // namespace

FuzzTarget VersionTarget() {
    return {"version",
            "\"version.ini\": the settings reader's value, only its section; ParseVersion part by "
            "part; IsNewer a strict order",
            4096,
            {"[Einstellungen]\r\n",
             "[einstellungen]",
             "version=",
             "VERSION=",
             "[Andere]\r\n",
             ".",
             "..",
             "0",
             "00",
             "9",
             "2147483647",
             "2147483648",
             "4294967296",
             "99999999999",
             "\r\n",
             "\"",
             " ",
             "-",
             "+",
             std::string(1, '\0')},
            {0, 1, 2, 254, 255, 256, 4096},
            CheckVersion};
}
