// The settings file: values read back as written, a write touches no other value and a second
// write of the same value changes nothing, the file functions agree with the text functions, and
// the schema's flags and numbers come back as they were stored.
#include "Scratch.h"
#include "Target.h"

#include "core/common/Windows1252.h"
#include "core/settings/IniFormat.h"
#include "core/settings/SettingsSchema.h"
#include "core/settings/TransparencyValue.h"
#include "core/settings/modINI.h"

#include <string>
#include <vector>

namespace {

// Runs each input through the ini code twice: CheckText works on the decoded text in memory, then
// CheckFile on the same bytes stored as a file. Both share the probe list that Probes gathers and
// one hash of the input. The hash picks the name, value, flag and number to write, so the same
// bytes lead to the same writes. The rules for blanks, line ends and letter case are written out
// here rather than called from the ini headers.
struct Name {
    std::wstring section;
    std::wstring key;
};

bool IsLineEnd(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

// A '\r' counts as blank but a '\n' does not, so Trimmed alone cannot rule out line ends; CanHold
// searches for them separately.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring Trimmed(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::wstring(text);
}

// Folds A to Z only, so "DELETE" matches "delete" while "Ä" and "ä" stay different names.
bool SameName(std::wstring_view a, std::wstring_view b) {
    const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 0x20 : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// The names to ask for: the schema's, and the sections and keys the text itself names.
std::vector<Name> Probes(std::wstring_view text) {
    std::vector<Name> names;
    for (const auto& entry : kSettings) {
        names.push_back({kSettingsSection, std::wstring(entry.key)});
    }
    std::wstring section = kSettingsSection;
    std::size_t begin = 0;
    // Each line adds at most one name, so the text contributes no more than 12. Every probe is
    // read several times per input, and a long run of "=" lines would otherwise make thousands of
    // them.
    while (begin < text.size() && names.size() < kSettings.size() + 12) {
        std::size_t end = begin;
        while (end < text.size() && !IsLineEnd(text[end])) {
            ++end;
        }
        const std::wstring line = Trimmed(text.substr(begin, end - begin));
        if (!line.empty() && line.front() == L'[' && line.find(L']') != std::wstring::npos) {
            // The header runs to the last ']': in "[a]b]" rfind gives 4, so substr(1, 3) yields
            // "a]b". For "[]" the length is 0 and the section is empty.
            section = Trimmed(std::wstring_view(line).substr(1, line.rfind(L']') - 1));
            // A fixed key gives the section a probe even when no key line follows it.
            names.push_back({section, L"Delete"});
        } else if (const std::size_t equals = line.find(L'='); equals != std::wstring::npos) {
            // Cutting at the first '=' keeps '=' out of the key. The key can still be empty, from
            // "=x", or start with '[', from "[a=b" without a closing bracket; CanHold turns both
            // away before a write.
            names.push_back({section, Trimmed(std::wstring_view(line).substr(0, equals))});
        }
        begin = end + 1;
    }
    return names;
}

// A name that a key line or a section header can hold and read back as itself.
bool CanHold(const Name& name) {
    const auto clean = [](const std::wstring& text) {
        return text == Trimmed(text) && text.find_first_of(L"\r\n") == std::wstring::npos;
    };
    return clean(name.section) && clean(name.key) && !name.key.empty() &&
           name.key.find(L'=') == std::wstring::npos && name.key.front() != L'[';
}

// A value that reads back as itself: no line end, no blank at either end, no quotes around it.
std::wstring ValueFor(std::uint64_t hash) {
    static const std::vector<std::wstring> values = {L"1",
                                                     L"0",
                                                     L"",
                                                     L"255",
                                                     L"-40",
                                                     L"C:\\Programme\\Murvello",
                                                     L"a = b",
                                                     L"\"x",
                                                     L"Gr\u00FC\u00DFe",
                                                     std::wstring(254, L'v'),
                                                     L"[Einstellungen]",
                                                     L";"};
    // New entries must keep to the rule above, or CheckText reports a broken round trip for a
    // value that could not survive one. The run of 254 characters sits exactly at the longest
    // length CheckText accepts from a read.
    return values[hash % values.size()];
}

void CheckText(const std::wstring& text, const std::vector<Name>& probes, std::uint64_t hash) {
    std::vector<std::wstring> before;
    for (const auto& probe : probes) {
        before.push_back(ReadIniValue(text, probe.section, probe.key));
        Expect(before.back().size() <= kMaxSettingLength, "a value read back longer than 254");
        Expect(before.back().find_first_of(L"\r\n") == std::wstring::npos,
               "a value read back holds a line end");
    }
    // The schema's names come first in the list, so there is something to pick even for an empty
    // input.
    const Name& written = probes[hash % probes.size()];
    if (!CanHold(written)) {
        return;
    }
    // Dividing by the count used for the remainder makes the value vary independently of the name.
    // With 20 probes, a hash of 47 picks probe 7 and value 2, the empty text.
    const std::wstring value = ValueFor(hash / probes.size());
    const std::wstring after = WriteIniValue(text, written.section, written.key, value);
    Expect(ReadIniValue(after, written.section, written.key) == value,
           "a value written does not read back");
    Expect(WriteIniValue(after, written.section, written.key, value) == after,
           "writing the same value again changed the file");
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // Skips by name, not by index: the list may hold the written entry more than once, say
        // from the schema and again from the text in another case, and those copies are meant to
        // change.
        if (SameName(probes[i].section, written.section) && SameName(probes[i].key, written.key)) {
            continue;
        }
        Expect(ReadIniValue(after, probes[i].section, probes[i].key) == before[i],
               "writing one value changed another");
    }
}

void CheckFile(Input input, const std::wstring& text, const std::vector<Name>& probes,
               std::uint64_t hash) {
    const auto file = ScratchFolder() / "ZYR.ini";
    // Replaces the file of the previous input. The comparison with the text must come before
    // WriteFlag and WriteNumber, which change the file but not the text.
    WriteWholeFile(file, input);
    for (const auto& probe : probes) {
        // An empty key is expected to read as empty from the file, whatever the text function
        // would return for a line such as "=x".
        const std::wstring expected =
            probe.key.empty() ? std::wstring() : ReadIniValue(text, probe.section, probe.key);
        Expect(ReadSetting(file, probe.section, probe.key) == expected,
               "the file reader and the text reader disagree");
    }
    const Setting setting = kSettings[hash % kSettings.size()].setting;
    const bool on = hash / kSettings.size() % 2 == 0;
    WriteFlag(setting, on, file);
    Expect(ReadFlag(setting, file) == (on ? StoredFlag::On : StoredFlag::Off),
           "a flag did not read back as written");
    // The remainder is made signed before the subtraction, so it can go below zero: the range is
    // -200 to 399. A hash of 650 gives 50 and then -150.
    const long long number = static_cast<long long>(hash % 600) - 200;
    WriteNumber(setting, number, file);
    Expect(ReadText(setting, file) == std::to_wstring(number), "a number did not read back");
    // Reads the opacity whichever setting was written. When it was another one, the text comes
    // from the input itself, so only the bounds check at the end applies to it.
    const auto opacity = ParseTransparency(ReadText(Setting::Transparenz, file));
    const bool inRange = setting == Setting::Transparenz && number >= 40 && number <= 255;
    if (setting == Setting::Transparenz) {
        // A stored 40 must come back as 40, while 39 or 256 must be refused, not moved to the
        // nearest limit.
        Expect(inRange ? opacity == number : !opacity.has_value(),
               "an opacity was not read as the number stored");
    }
    Expect(!opacity || (*opacity >= kMinimumOpacity && *opacity <= kMaximumOpacity),
           "an opacity outside 40..255 was accepted");
}

void CheckSettings(Input input) {
    const std::wstring text = DecodeWindows1252(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    const std::vector<Name> probes = Probes(text);
    const std::uint64_t hash = InputHash(input);
    CheckText(text, probes, hash);
    CheckFile(input, text, probes, hash);
}

} // namespace

FuzzTarget SettingsTarget() {
    return {"settings",
            "the settings file: write then read, no other value touched, file and text agree",
            4096,
            {"[Einstellungen]\r\n",
             "[einstellungen]",
             "[",
             "]",
             "=",
             "\r\n",
             "\r",
             "\n",
             "\"",
             "'",
             " ",
             "\t",
             "Delete=1\r\n",
             "Transparenz=255\r\n",
             "Sprache=Deutsch\r\n",
             "HotRegion Oben=1\r\n",
             "[Andere]\r\n",
             ";",
             "\f",
             "\v"},
            {0, 1, 254, 255, 256, 4096},
            CheckSettings};
}
